#include "cli/HelpText.h"

#include "Version.h"

namespace morwick::cli {

std::string_view helpText() {
    return R"(Usage: morwick-cli [OPTIONS] PATH...
       morwick-cli --undo [ID] [--json] [--summary] [--quiet]
       morwick-cli --batches [--json]

Fills a list with files, runs batch operations on their names, shows the result, and renames
the files on disk only with --apply. A rename never replaces an existing file.

Each PATH is added in the order given: a file as "Add file(s)..." adds it, a folder as
"Add folder..." does (its own files), or with -r as "Add folder tree..." (the files below it
too). A file already listed is not listed again.

  -r, --recursive       add folders with all the folders below them
  --part name|ext|whole the part of each name the operations work on (default: name, the name
                        without its extension; ext: the extension; whole: the whole name)

The tick boxes, for every operation:
  --wildcards           "Use wildcards": * text, ? one character, ^ one digit, & a number
  --vars                "Use custom variables": a name in {} after a joker keeps what it
                        matched, for the replacement (needs --wildcards)
  --params              "Use parameter variables": ~title ~artist ~album ~comment ~year ~num
                        ~genre (the richest tag the file has: ID3v2, Vorbis comments, FLAC,
                        MP4, APE, ASF, WAV/AIFF INFO, else ID3v1), ~name ~folder ~index,
                        ~albumartist ~disc ~duration (m:ss) ~bitrate (kbit/s) ~parent (the
                        name of the entry's own folder), ~date ~time (a photo's EXIF date
                        taken, else the file's modification time: YYYY-MM-DD, HH-MM-SS)
                        ~camera ~width ~height (a photo's EXIF model and size in pixels) in
                        the replacement and the inserted text; tags are read only when an
                        operation uses them
  --id3v1-only          "Read ID3v1 tags only": the tag fields come from the ID3v1 tag alone
  --slash-as TEXT       "In parameter values, replace / with": a / in a tag's value becomes
                        TEXT (by default it stays, and the name is refused)
  --match-case          "Match Case"
  --whole-words         "Whole words only"

Operations, run one after the other in the order given, over the whole list:
  --find PATTERN        search only: reports the number of results per entry
  --replace PATTERN TEXT
                        search and replace
  --insert TEXT AT      insert TEXT at the border AT
  --delete FROM TO      delete the characters between two borders
  --case MODE           lower, upper, invert, words, keywords, sentences, hacker or random
  --duplicates          find entries with the same name (letter case aside)
A border is N, the gap after the first N characters, or eN, the gap before the last N
characters: 0 is the start, e0 the end.

  --apply               then rename the files on disk, as "Apply Changes" does; without it
                        nothing on disk changes (a preview)
  --check               then tell in each entry's report what --apply would do, as "Check
                        Changes" does, without renaming anything: "Will be renamed", the
                        apply's own reports, "Same new name as another entry" (error names the
                        other entry's row), "Name too long" (over 255 bytes) or "Needs the
                        resolved apply" (the new name is held by an entry renamed later in the
                        list, or by one of a cycle of renames); not together with --apply
  --resolve             with --apply: as "Apply Changes, Resolving Chains and Swaps" does,
                        rename in an order that lets chains (a to b, b to c) and swaps or
                        cycles of names (a to b, b to a) go through, a cycle by way of a
                        temporary name; entries that want one name, or a name another file
                        holds, fail, and so does every entry waiting on them
  --json                write the list as JSON (below) instead of lines
  --quiet               no progress line on standard error
  --summary             at the end, one line on standard error: morwick-cli: R renamed,
                        U unchanged, F failed, T left under a temporary name
  --undo [ID]           take back the batch ID of the journal, or the newest batch not undone
                        yet: every file it moved goes back to its old name, never replacing a
                        file (below); no PATH, operation, --apply, --check or --resolve with it;
                        the word after it is the ID unless it begins with "-" (or --undo=ID)
  --batches             list the journal's batches, newest first (below); no PATH or operation
  -h, --help            this text
  --version             the version

Output, one record per entry in list order, with the fields folder, original (the name on
disk), name (the new name), size (bytes), report, state (the state image: 0 done,
1 nothing to change, 2 failed or nothing found, -1 none) and before (the name on disk when the
run began: after --apply the old name of each file moved, after --undo the name it had before
the undo, else the same as original).
  Lines: the fields separated by tabs. In the texts a backslash is written \\, a tab \t, a line
  feed \n, a carriage return \r, any other control character and any byte that is not UTF-8
  \xHH; printf '%b' turns a field back into its bytes.
  A failed rename's reason, as the system gave it ("Read-only file system"), or after --check
  the row of another entry with the same new name, is a line on standard error:
  morwick-cli: PATH: REPORT: REASON.
  --json: an array of objects with the keys folder, original, name, size, report, state,
  error (the reason or the row, empty when none) and before.
  Quotes, backslashes and control characters are JSON escapes; a byte that is not UTF-8 is the
  escape \udcXX for byte XX (80 to ff), a lone surrogate that JSON parsers accept; in Python,
  os.fsencode(text) gives the bytes back.

Where before and original differ, the run moved the file: a saved --json output is enough to
give the files their old names back (the manual has a script that does it).

--undo writes one record per file of the batch that had moved: original is the name it has
after the undo, name the one the undo gives it back, before the name it had when the undo
began, report "Renamed back" (state 0) or "Not renamed back" (state 2: its old name is taken,
or it is gone or no longer the batch's file; the reason in error). With nothing to undo, or when
the undo's own batch cannot be journalled, one line says why ("morwick-cli: cannot undo: no
applied batch to undo") and nothing is renamed.

--batches writes one line per batch: ID, TIME (ISO 8601, UTC), KIND (apply, resolved or undo),
FOLDERS, ENTRIES (files planned), RENAMED, FAILED, UNDONE (the id of its undo, or -) and ENDED
(ended, or unfinished for a run cut short), separated by tabs. --json: an array of objects with
the keys id, time, kind, folders, entries, renamed, failed, undone (null for none) and ended
(true or false).

Before any --apply and --undo, each batch cut short by a kill or a crash and not undone is named
on standard error: "morwick-cli: batch ID was cut short (renamed N of M, as far as recorded);
morwick-cli --undo ID takes it back". Only a notice: the run goes on as asked.

--summary counts as renamed the entries that report "Renamed successfully" (or "Renamed back"
after --undo), as unchanged those
with state 1, as failed those with state 2, and of the failed those whose file this run left
under a name ending in ".Temp By Morwick " and five digits.

A folder that cannot be read is passed over and named on standard error with the reason.

Exit status: 0 when everything ran; 1 when --apply or --undo left an entry with state 2 or
--check found one, a folder could not be read, the list could not be written, or --undo had
nothing to undo or could not journal; 2 for a wrong command line or a PATH that is not there or
cannot be reached; 128 + the signal's number when stopped by Ctrl+C or a signal (the file in hand
is finished first, the rest is left alone).
)";
}

std::string versionText() {
    return std::string("morwick-cli (Zelbo's Morwick) ") + MORWICK_VERSION + "\n";
}

} // namespace morwick::cli
