#pragma once

#include <string_view>

namespace engine {

class Log;

// Opens a web address in the device's browser. The front end supplies the real one.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(std::string_view url) = 0;
};

// The headless opener: only writes "Open URL: <address>" to the log.
class LogUrlOpener final : public UrlOpener {
public:
    explicit LogUrlOpener(Log& log) : log_(log) {}
    void Open(std::string_view url) override;

private:
    Log& log_;
};

}  // namespace engine
