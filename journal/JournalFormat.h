#pragma once

// The journal's line format, version 1: one record per line, fields separated by a tab, the
// line ended by a line feed. Names and folders are file-system bytes written with the plain
// escapes (text/PlainEscapes.h), so no field holds a tab or a line feed and every byte comes
// back. Numbers are decimal.
//
//   morwick-journal <TAB> 1                   the format and its version; the first line
//   batch <TAB> id                            the batch's id (also the file's name)
//   time <TAB> seconds                        when the batch began, seconds since 1970 (UTC)
//   program <TAB> version                     the program version that wrote it
//   kind <TAB> apply|resolved|undo            which run wrote it
//   undoes <TAB> id                           only in an undo: the batch it undoes
//   entry <TAB> folder <TAB> old <TAB> new <TAB> device <TAB> inode
//                                             one per entry to rename, in the order of renaming;
//                                             the folder ends with "/"; device and inode are the
//                                             old name's (not followed when a link)
//   planned <TAB> count                       the plan is whole: count entries above
//   renamed <TAB> n                           plan entry n (from 0) has its new name
//   failed <TAB> n <TAB> errno                plan entry n kept its name (errno 0: a file of the
//                                             new name is there, or no system error)
//   temporary <TAB> n <TAB> name              plan entry n's file is under the temporary name
//   back <TAB> n                              plan entry n's file is back under its old name
//   end <TAB> renamed <TAB> failed            the run has ended; the counts of the outcomes
//
// A reader skips a line it does not know, so that a later version may add records; the last line
// of a file may be cut short by a crash and is then ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morwick::journal {

inline constexpr int FormatVersion = 1;

enum class BatchKind { Apply, Resolved, Undo };

std::string_view kindName(BatchKind kind);
std::optional<BatchKind> kindFromName(std::string_view name);

// One file to rename: names and folder as file-system bytes.
struct PlanEntry {
    std::string folder; // with the separator at the end
    std::string oldName;
    std::string newName;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const PlanEntry&) const = default;
};

enum class RecordType {
    Format,
    Batch,
    Time,
    Program,
    Kind,
    Undoes,
    Entry,
    Planned,
    Renamed,
    Failed,
    Temporary,
    MovedBack,
    End,
};

// One line. Which fields count depends on the type:
//   Format: number (the version); Batch, Program, Undoes: text; Time: number; Kind: kind;
//   Entry: entry; Planned: number; Renamed, MovedBack: index; Failed: index, number (errno);
//   Temporary: index, text (the temporary name, bytes); End: number (renamed), second (failed).
struct Record {
    RecordType type = RecordType::Format;
    std::int64_t number = 0;
    std::int64_t second = 0;
    std::uint64_t index = 0;
    std::string text;
    BatchKind kind = BatchKind::Apply;
    PlanEntry entry;

    bool operator==(const Record&) const = default;
};

// Appends the record's line, line feed included.
void appendRecord(std::string& out, const Record& record);
std::string encodeRecord(const Record& record);
// The same as appendRecord gives for an entry's record, and for a Renamed or MovedBack one.
void appendEntryLine(std::string& out, const PlanEntry& entry);
// The same from an entry's fields, where they are not held in a PlanEntry.
void appendEntryLine(std::string& out, std::string_view folder, std::string_view oldName,
                     std::string_view newName, std::uint64_t device, std::uint64_t inode);
void appendIndexLine(std::string& out, RecordType type, std::uint64_t index);
// One line without its line feed; nothing for a line that is no record of this version (unknown,
// cut short or damaged).
std::optional<Record> decodeRecord(std::string_view line);
// The same into a record kept from line to line; false for no record. Fields the line's type
// does not have keep what they held.
bool decodeRecord(std::string_view line, Record& record);

} // namespace morwick::journal
