#include "journal/JournalFormat.h"

#include "text/PlainEscapes.h"

#include <gtest/gtest.h>

using namespace morwick;
using journal::Record;
using journal::RecordType;

namespace {

// Every byte a name may hold (all but NUL and "/"), in one name, in runs that are and are not
// UTF-8.
std::string everyNameByte() {
    std::string name;
    for (int b = 1; b < 256; ++b)
        if (b != '/')
            name += static_cast<char>(b);
    return name + "\xc3\xa9\t\n\\x41\xe2\x82";
}

Record entryRecord(std::string folder, std::string oldName, std::string newName) {
    Record record;
    record.type = RecordType::Entry;
    record.entry = {std::move(folder), std::move(oldName), std::move(newName),
                    0xFFFF'FFFF'FFFF'FFFFull, 1234567890123ull};
    return record;
}

} // namespace

TEST(JournalFormat, PlainEscapesGiveEveryByteBack) {
    const std::string name = everyNameByte();
    std::string field;
    text::appendPlainEscapedBytes(field, name);
    EXPECT_EQ(field.find('\t'), std::string::npos);
    EXPECT_EQ(field.find('\n'), std::string::npos);
    EXPECT_EQ(text::unescapePlain(field), name);
    // The same as the escapes of the text the bytes are read into.
    EXPECT_EQ(field, text::plainEscaped(text::fromUtf8(name)));
}

// Every byte at every place of a name long enough to be looked at a word at a time, next to
// plain ASCII on both sides: escaped as the text it is read into is.
TEST(JournalFormat, EveryByteAtEveryPlaceOfALongNameIsEscapedAsItsText) {
    const std::string plain = "Abc - 012 [x]~ Track.mp3";
    for (int b = 1; b < 256; ++b) {
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            const std::string name = plain.substr(0, at) + static_cast<char>(b) + plain.substr(at);
            std::string field;
            text::appendPlainEscapedBytes(field, name);
            ASSERT_EQ(field, text::plainEscaped(text::fromUtf8(name))) << b << " at " << at;
        }
    }
}

TEST(JournalFormat, EveryByteOnEachSideOfAnEscapeComesBack) {
    for (int b = 1; b < 256; ++b) {
        const std::string name =
            std::string("a") + static_cast<char>(b) + "\\" + static_cast<char>(b) + "z";
        const Record record = entryRecord("/d\tir/" + name + "/", name, name + "x");
        const std::string line = journal::encodeRecord(record);
        ASSERT_EQ(line.back(), '\n');
        ASSERT_EQ(line.find('\n'), line.size() - 1) << b;
        EXPECT_EQ(journal::decodeRecord(std::string_view(line).substr(0, line.size() - 1)), record)
            << b;
    }
}

TEST(JournalFormat, EachRecordTypeRoundTrips) {
    std::vector<Record> records(13);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].type = static_cast<RecordType>(i);
    records[0].number = journal::FormatVersion;
    records[1].text = "20261224T224255.123456789Z-2";
    records[2].number = 1798152175;
    records[3].text = "0.1.0";
    records[4].kind = journal::BatchKind::Resolved;
    records[5].text = "20261224T000000.000000001Z";
    records[6] = entryRecord("/tmp/x/", everyNameByte(), "new\r\n");
    records[7].number = 100000;
    records[8].index = 99999;
    records[9].index = 3;
    records[9].number = 13;
    records[10].index = 4;
    records[10].text = everyNameByte() + ".morwick-tmp";
    records[11].index = 5;
    records[12].number = 7;
    records[12].second = 2;
    for (const Record& record : records) {
        const std::string line = journal::encodeRecord(record);
        EXPECT_EQ(journal::decodeRecord(std::string_view(line).substr(0, line.size() - 1)), record)
            << line;
    }
    EXPECT_EQ(journal::encodeRecord(records[9]), "failed\t3\t13\n");
    EXPECT_EQ(journal::encodeRecord(records[4]), "kind\tresolved\n");
}

TEST(JournalFormat, DamagedOrCutLinesAreNoRecords) {
    const std::string entry =
        journal::encodeRecord(entryRecord("/a/", "old", "new")); // entry\t/a/\told\tnew\t...
    const std::string whole = entry.substr(0, entry.size() - 1);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::optional<Record> record = journal::decodeRecord(whole.substr(0, cut));
        // A line cut inside the last number still parses: the reader drops a last line without
        // its line feed instead.
        if (record) {
            EXPECT_GT(cut, whole.rfind('\t')) << cut;
        }
    }
    for (const char* line :
         {"", "renamed", "renamed\t", "renamed\tx", "renamed\t1\t2", "failed\t1", "kind\tother",
          "entry\ta\\q\tb\tc\t1\t2", "entry\ta\tb\tc\t1\t-2", "later\t1", "end\t1", "batch\t\\x4"})
        EXPECT_FALSE(journal::decodeRecord(line)) << line;
}
