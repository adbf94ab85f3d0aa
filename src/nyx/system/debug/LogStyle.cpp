/*
 * Defines the style constructor and the five shared styles that staticInit builds. The static
 * pointers stay null until staticInit runs. WARNING and ERROR each get their own BeepSound and ask
 * for the console to open. NOTICE and CONSOLE set only prefix, colour, size and bold, and NORMAL
 * keeps every default.
 */
#include "nyx/system/debug/LogStyle.h"

#include "nyx/system/BeepSound.h"

namespace nyx::system::debug {

std::shared_ptr<LogStyle> LogStyle::NORMAL;
std::shared_ptr<LogStyle> LogStyle::WARNING;
std::shared_ptr<LogStyle> LogStyle::ERROR;
std::shared_ptr<LogStyle> LogStyle::NOTICE;
std::shared_ptr<LogStyle> LogStyle::CONSOLE;

// The initializer list follows the order in which the header declares the fields, so each argument
// is moved into its own field and no field reads a moved-from parameter.
LogStyle::LogStyle(std::string Prefix, std::string Color, int Size, bool Bold, bool Italic,
                   bool Underlined, std::shared_ptr<BeepSound> ErrorSound, bool OpenConsole,
                   std::function<void()> CallbackFunction)
    : callbackFunction(std::move(CallbackFunction)),
      openConsole(OpenConsole),
      errorSound(std::move(ErrorSound)),
      underlined(Underlined),
      italic(Italic),
      bold(Bold),
      size(Size),
      color(std::move(Color)),
      prefix(std::move(Prefix)) {}

void LogStyle::staticInit() {
    // All defaults: an empty prefix, size 12, no beep, no console and no callback.
    NORMAL = std::make_shared<LogStyle>();
    WARNING = std::make_shared<LogStyle>("[WARNING] ", "FFFF00", 12, true, false, false,
                                         std::make_shared<BeepSound>(), true);
    ERROR = std::make_shared<LogStyle>("[ERROR] ", "FF0000", 12, true, false, false,
                                       std::make_shared<BeepSound>(), true);
    NOTICE = std::make_shared<LogStyle>("[NOTICE] ", "008000", 12, true);
    CONSOLE = std::make_shared<LogStyle>("&#62; ", "0000ff", 12, true);
}

}  // namespace nyx::system::debug
