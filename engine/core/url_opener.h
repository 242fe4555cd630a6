#pragma once

#include <memory>
#include <string_view>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;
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

// The engine's side of the platform seam (`engine.GetSystem<Platform>()`): holds the services
// the front end provides. Starts with the headless ones.
class Platform : public EngineSystem {
public:
    explicit Platform(Engine& engine);

    UrlOpener& Urls() { return *urlOpener_; }
    // None keeps the current opener.
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    // An empty address is logged and not opened.
    void OpenUrl(std::string_view url);

private:
    Engine& engine_;
    std::unique_ptr<UrlOpener> urlOpener_;
};

}  // namespace engine
