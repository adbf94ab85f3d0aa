#pragma once
// The look and side effects of one kind of log message.
#include <functional>
#include <memory>
#include <string>

namespace nyx::system {
class BeepSound;
}

namespace nyx::system::debug {

class LogStyle {
public:
    std::function<void()> callbackFunction;
    bool openConsole;
    std::shared_ptr<BeepSound> errorSound;
    bool underlined;
    bool italic;
    bool bold;
    int size;
    std::string color;
    std::string prefix;

    explicit LogStyle(std::string Prefix = "", std::string Color = "FFFFFF", int Size = 12,
                      bool Bold = false, bool Italic = false, bool Underlined = false,
                      std::shared_ptr<BeepSound> ErrorSound = nullptr, bool OpenConsole = false,
                      std::function<void()> CallbackFunction = nullptr);
    virtual ~LogStyle() = default;

    static std::shared_ptr<LogStyle> NORMAL;
    static std::shared_ptr<LogStyle> WARNING;
    static std::shared_ptr<LogStyle> ERROR;
    static std::shared_ptr<LogStyle> NOTICE;
    static std::shared_ptr<LogStyle> CONSOLE;

    // Makes the five styles; needs the embedded resources (the beep) registered first.
    static void staticInit();
};

}  // namespace nyx::system::debug
