#pragma once
// The kit's own error type: raised where the kit cannot do what it was asked
// (a bad shared-object name, a failed save, an impossible bitmap size).
#include <stdexcept>
#include <string>

namespace kit {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int errorID = 0)
        : std::runtime_error(message), _errorID(errorID) {}

    int get_errorID() const { return _errorID; }
    std::string get_message() const { return what(); }

private:
    int _errorID;
};

}  // namespace kit
