#include <atomic>
#include <utility>

#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {
std::atomic<LogSpan::Sink> m_sink{nullptr};
}

LogSpan::LogSpan(std::string name) : m_name(std::move(name)) {
    if (Sink sink = m_sink.load(std::memory_order_acquire))
        sink(m_name, Event::BEGIN);
}

LogSpan::~LogSpan() {
    if (Sink sink = m_sink.load(std::memory_order_acquire)) {
        try {
            sink(m_name, Event::END);
        } catch (...) {
            // A sink must not turn the end of a write into a crash.
        }
    }
}

void LogSpan::setSink(Sink sink) noexcept {
    m_sink.store(sink, std::memory_order_release);
}

}  // namespace okf::zero::io
