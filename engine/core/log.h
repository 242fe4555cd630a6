#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to stderr unless muted; tests capture them to assert on texts.
class Log {
public:
    void Info(std::string_view text);
    void Warning(std::string_view text);

    void SetEcho(bool echo) { echo_ = echo; }
    void StartCapture() { capturing_ = true; }
    void StopCapture() { capturing_ = false; }
    void ClearCaptured() { captured_.clear(); }
    const std::vector<LogEntry>& Captured() const { return captured_; }
    // How many captured lines equal `text` exactly, at any level.
    int CountCaptured(std::string_view text) const;
    bool Contains(std::string_view fragment) const;

private:
    void Write(LogLevel level, std::string_view text);

    bool echo_ = true;
    bool capturing_ = false;
    std::vector<LogEntry> captured_;
};

}  // namespace engine
