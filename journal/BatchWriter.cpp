#include "journal/BatchWriter.h"

#include "journal/InParts.h"
#include "journal/JournalFolder.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace morwick::journal {

namespace {

// Each step of the path in turn; the program's own folders are private to the user.
int makeFolders(const std::string& folder) {
    for (std::size_t end = folder.find(platform::Separator, 1); end != std::string::npos;
         end = folder.find(platform::Separator, end + 1)) {
        const std::string step = folder.substr(0, end);
        const bool own =
            step.find("zelbos-morwick") != std::string::npos || end + 1 == folder.size();
        if (mkdir(step.c_str(), own ? 0700 : 0755) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

// The blocks one after the other, a megabyte at a time: measured, the page cache takes such
// pieces faster than one large write.
int writeBlocks(int fd, const std::vector<std::string>& blocks) {
    constexpr std::size_t Piece = std::size_t{1} << 20;
    for (const std::string& block : blocks)
        for (std::size_t done = 0; done < block.size(); done += Piece)
            if (const int error = writeAll(fd, std::string_view(block).substr(done, Piece));
                error != 0)
                return error;
    return 0;
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

BatchWriter::~BatchWriter() {
    if (!isOpen())
        return;
    if (!m_began)
        discard();
    else
        flush();
    close();
}

bool BatchWriter::fail(const std::string& path, int error) {
    if (!m_failed)
        m_error = path + ": " + platform::errorText(error);
    m_failed = true;
    return false;
}

void BatchWriter::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool BatchWriter::open(const std::string& folder, BatchHeader header) {
    m_folder = folder;
    if (m_folder.empty() || m_folder.back() != platform::Separator)
        m_folder += platform::Separator;
    if (const int error = makeFolders(m_folder); error != 0)
        return fail(m_folder, error);
    const std::string id = newBatchId();
    header.id = id;
    for (int attempt = 1; m_fd < 0; ++attempt) {
        if (attempt > 1)
            header.id = id + "-" + std::to_string(attempt);
        m_path = m_folder + header.id + BatchSuffix;
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd < 0 && (errno != EEXIST || attempt == 100))
            return fail(m_path, errno);
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    header.time = now.tv_sec;
    m_header = std::move(header);
    Record record;
    record.type = RecordType::Format;
    record.number = FormatVersion;
    std::string lines = encodeRecord(record);
    record.type = RecordType::Batch;
    record.text = m_header.id;
    appendRecord(lines, record);
    record.type = RecordType::Time;
    record.number = m_header.time;
    appendRecord(lines, record);
    record.type = RecordType::Program;
    record.text = m_header.program;
    appendRecord(lines, record);
    record.type = RecordType::Kind;
    record.kind = m_header.kind;
    appendRecord(lines, record);
    if (m_header.kind == BatchKind::Undo) {
        record.type = RecordType::Undoes;
        record.text = m_header.undoes;
        appendRecord(lines, record);
    }
    if (const int error = writeAll(m_fd, lines); error != 0) {
        fail(m_path, error);
        discard();
        return false;
    }
    return true;
}

bool BatchWriter::begin(const std::vector<PlanEntry>& plan) {
    if (!isOpen() || m_failed)
        return false;
    std::vector<std::string> blocks = encodeInParts(
        plan.size(),
        [&](std::size_t i) {
            return plan[i].folder.size() + plan[i].oldName.size() + plan[i].newName.size() + 50;
        },
        [&](std::string& block, std::size_t i) { appendEntryLine(block, plan[i]); });
    return begin(std::move(blocks), plan.size());
}

bool BatchWriter::begin(std::vector<std::string> blocks, std::size_t planned) {
    if (!isOpen() || m_failed)
        return false;
    if (blocks.empty())
        blocks.emplace_back();
    Record record;
    record.type = RecordType::Planned;
    record.number = static_cast<std::int64_t>(planned);
    appendRecord(blocks.back(), record);
    if (const int error = writeBlocks(m_fd, blocks); error != 0)
        return fail(m_path, error);
    if (fsync(m_fd) != 0)
        return fail(m_path, errno);
    if (const int error = syncFolder(m_folder); error != 0)
        return fail(m_folder, error);
    m_began = true;
    // Removing a large batch takes as long as many renames: it need not hold up the first.
    const auto prune = [folder = m_folder] { pruneBatches(folder, KeptBatches); };
    try {
        m_pruning = std::async(std::launch::async, prune);
    } catch (const std::system_error&) {
        prune();
    }
    return true;
}

void BatchWriter::discard() {
    if (!isOpen())
        return;
    close();
    unlink(m_path.c_str());
}

bool BatchWriter::taking() const {
    return m_began && !m_ended && !m_failed;
}

void BatchWriter::added() {
    if (++m_buffered >= OutcomeFlush)
        flush();
}

void BatchWriter::add(const Record& record) {
    if (!taking())
        return;
    appendRecord(m_buffer, record);
    added();
}

bool BatchWriter::flush() {
    if (m_buffer.empty() || m_failed)
        return !m_failed;
    const int error = writeAll(m_fd, m_buffer);
    m_buffer.clear();
    m_buffered = 0;
    return error == 0 || fail(m_path, error);
}

void BatchWriter::renamed(std::size_t index) {
    ++m_renamed;
    if (!taking())
        return;
    appendIndexLine(m_buffer, RecordType::Renamed, index);
    added();
}

void BatchWriter::failed(std::size_t index, int error) {
    Record record;
    record.type = RecordType::Failed;
    record.index = index;
    record.number = error;
    ++m_failedCount;
    add(record);
}

void BatchWriter::temporary(std::size_t index, std::string_view temporaryName) {
    Record record;
    record.type = RecordType::Temporary;
    record.index = index;
    record.text = temporaryName;
    add(record);
}

void BatchWriter::movedBack(std::size_t index) {
    if (!taking())
        return;
    appendIndexLine(m_buffer, RecordType::MovedBack, index);
    added();
}

bool BatchWriter::end() {
    if (!m_began || m_ended)
        return false;
    Record record;
    record.type = RecordType::End;
    record.number = static_cast<std::int64_t>(m_renamed);
    record.second = static_cast<std::int64_t>(m_failedCount);
    if (!m_failed)
        appendRecord(m_buffer, record);
    m_ended = true;
    if (m_pruning.valid())
        m_pruning.wait();
    if (!flush())
        return false;
    if (fsync(m_fd) != 0)
        return fail(m_path, errno);
    return true;
}

} // namespace morwick::journal
