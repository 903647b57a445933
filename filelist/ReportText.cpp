#include "filelist/ReportText.h"

#include <cstring>
#include <new>

namespace morwick::filelist {

namespace {
constexpr Char NoChars[] = U"";
} // namespace

ReportText::ReportText(TextView text) {
    static_assert(sizeof(Block) % alignof(Char) == 0); // the characters follow it aligned
    if (text.empty())
        return;
    void* room = ::operator new(sizeof(Block) + text.size() * sizeof(Char));
    m_block = new (room) Block{{1}, static_cast<std::uint32_t>(text.size())};
    std::memcpy(const_cast<Char*>(charsOf(m_block)), text.data(), text.size() * sizeof(Char));
}

ReportText::ReportText(const ReportText& other) noexcept : m_block(other.m_block) {
    if (m_block)
        m_block->holders.fetch_add(1, std::memory_order_relaxed);
}

ReportText& ReportText::operator=(const ReportText& other) noexcept {
    if (this == &other)
        return *this;
    if (other.m_block)
        other.m_block->holders.fetch_add(1, std::memory_order_relaxed);
    release();
    m_block = other.m_block;
    return *this;
}

ReportText& ReportText::operator=(ReportText&& other) noexcept {
    if (this != &other) {
        release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

ReportText& ReportText::operator=(TextView text) {
    if (view() != text)
        *this = ReportText(text);
    return *this;
}

TextView ReportText::view() const {
    // An empty view points at characters too, as an empty Text's does.
    return m_block ? TextView(charsOf(m_block), m_block->length) : TextView(NoChars);
}

std::size_t ReportText::size() const {
    return m_block ? m_block->length : 0;
}

void ReportText::release() noexcept {
    if (m_block && m_block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        ::operator delete(m_block);
    }
    m_block = nullptr;
}

} // namespace morwick::filelist
