#pragma once

// An entry's report: an unchangeable text that copies share. The reports of a list are a few
// texts repeated over many entries, so an entry holds a pointer and the list hands the same
// text to every entry that gets it (FileList keeps the last few it wrote). None, for an empty
// report, costs no allocation. Copies may live and die on any thread.

#include "text/Text.h"

#include <atomic>
#include <cstdint>

namespace morwick::filelist {

class ReportText {
public:
    ReportText() = default;
    explicit ReportText(TextView text);
    ReportText(const ReportText& other) noexcept;
    ReportText(ReportText&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    ReportText& operator=(const ReportText& other) noexcept;
    ReportText& operator=(ReportText&& other) noexcept;
    // A text of its own, unless it holds that text already.
    ReportText& operator=(TextView text);
    ~ReportText() { release(); }

    TextView view() const;
    // Read as the text it holds, wherever a text is taken.
    operator TextView() const { return view(); }
    operator Text() const { return Text(view()); }
    std::size_t size() const;
    bool empty() const { return m_block == nullptr; }
    // Whether both hold the very same text, not merely equal ones.
    bool sharesWith(const ReportText& other) const { return m_block == other.m_block; }

    friend bool operator==(const ReportText& a, const ReportText& b) {
        return a.m_block == b.m_block || a.view() == b.view();
    }
    friend bool operator==(const ReportText& a, TextView b) { return a.view() == b; }

private:
    struct Block {
        std::atomic<std::uint32_t> holders;
        std::uint32_t length;
        // The characters follow.
    };
    static const Char* charsOf(const Block* block) {
        return reinterpret_cast<const Char*>(block + 1);
    }
    void release() noexcept;

    Block* m_block = nullptr;
};

} // namespace morwick::filelist
