#pragma once
#include <string>
#include <utility>

namespace kit {

// A URL or a file path, as handed to sounds, loaders and Lib::getURL.
class URLRequest {
public:
    URLRequest() = default;
    explicit URLRequest(std::string urlValue) : url(std::move(urlValue)) {}

    std::string url;
};

}  // namespace kit
