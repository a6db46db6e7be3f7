// The developer log: information, warning and error lines with fixed texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace brixelo::rt {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink (standard error by default) until the returned guard is dropped.
    class SinkScope {
    public:
        explicit SinkScope(Sink sink);
        SinkScope(const SinkScope&) = delete;
        SinkScope& operator=(const SinkScope&) = delete;
        ~SinkScope();

    private:
        Sink previous_;
    };

private:
    static Sink& CurrentSink();
};

} // namespace brixelo::rt
