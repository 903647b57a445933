#pragma once

// A batch over two folders whose apply renames some files, leaves some as they are and fails
// on others, in every way the tool can: a case-only rename (first, alone in its folder, so that
// a fault can be aimed at its moves), a name that is taken, a name with a character that is not
// allowed, bytes that are not UTF-8, a symbolic link and a subfolder.

#include "cli/CliFaultFixture.h"

namespace cli_test {

struct BatchFile {
    std::string start; // relative to the data folder
    std::string report;
    std::string after; // where the file is after the apply
};

inline const std::vector<BatchFile>& batchFiles() {
    static const std::vector<BatchFile> files = {
        {"a/song.mp3", "Renamed successfully", "a/SONG.MP3"},
        {"b/KEEP.TXT", "No changes were made", "b/KEEP.TXT"},
        {"b/x.txt", "File allready exists", "b/x.txt"},
        {"b/X.TXT", "No changes were made", "b/X.TXT"},
        {"b/\xff\xe9 caf\xc3\xa9.txt", "Renamed successfully", "b/\xff\xe9 CAF\xc3\xa9.TXT"},
        {"b/ctl\x01.txt", "Unallowed characters", "b/ctl\x01.txt"},
        {"b/sub/deep.txt", "Renamed successfully", "b/sub/DEEP.TXT"},
        {"b/link.lnk", "Renamed successfully", "b/LINK.LNK"},
    };
    return files;
}

class BeforeFixture : public CliFaultFixture {
protected:
    void makeBatch() {
        std::vector<Item> items;
        for (const BatchFile& file : batchFiles())
            if (!file.start.ends_with(".lnk"))
                items.emplace_back(file.start);
        items.emplace_back("b/link.lnk", "KEEP.TXT");
        makeItems(items);
    }

    // The batch's command line: the upper case of every whole name, over a/ then b/ and below.
    std::vector<std::string> batchArgs(std::vector<std::string> more = {"--apply"}) const {
        std::vector<std::string> args{"-r",    data() + "a", data() + "b", "--part",
                                      "whole", "--case",     "upper"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

} // namespace cli_test
