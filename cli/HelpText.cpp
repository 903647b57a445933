#include "cli/HelpText.h"

#include "Version.h"

namespace morwick::cli {

std::string_view helpText() {
    return R"(Usage: morwick-cli [OPTIONS] PATH...
   or: morwick-cli --plan FILE [--resolve|--check] [--json|--null] [--summary] [--quiet]
   or: morwick-cli --undo [ID] [--json] [--summary] [--quiet]
   or: morwick-cli --batches [--json]

Fills a list with files, runs batch operations on their names, shows the result, and renames
the files on disk only with --apply. A rename never replaces an existing file.

Each PATH is added in the order given: a file as "Add file(s)..." adds it, a folder as
"Add folder..." does (its own files), or with -r as "Add folder tree..." (the files below it
too). A file already listed is not listed again.

  -r, --recursive       add folders with all the folders below them
  --part name|ext|whole the part of each name the operations work on (default: name, the name
                        without its extension; ext: the extension; whole: the whole name)

The tick boxes, for every operation:
  --wildcards           "Use wildcards": * text, ? one character, ^ one digit (or the "-" or
                        a "." of a number: ^^ matches -5, ^^^ 1.5), & a number
  --vars                "Use custom variables": a name in {} after a joker keeps what it
                        matched, for the replacement (needs --wildcards)
  --params              "Use parameter variables": ~title ~artist ~album ~comment ~year ~num
                        ~genre (the richest tag the file has: ID3v2, Vorbis comments, FLAC,
                        MP4, APE, ASF, WAV/AIFF INFO, else ID3v1), ~name ~folder ~index ~counter,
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
  --unicode-case        "Unicode letters": --case takes every Unicode letter for a letter (é to
                        É, one character to one, so ß stays ß), words and sentences begin at
                        Unicode letters too; without it only the ASCII letters change
  --counter START,STEP,WIDTH[,per-folder]
                        the parameter ~counter (with --params): it numbers the entries each
                        operation changes, in list order, from START by STEP, zero padded to
                        WIDTH digits (1 to 20), afresh in each folder with per-folder
                        (default 1,1,1)

Folders are listed as a file manager shows them, in natural order: numbers by value (2 before
10), letters without regard to case, names equal so by their bytes; subfolders before the
folder's own files, in the same order.
  --sort name|natural|size|folder
                        then sort the list, ascending, as a click on the window's column does
                        (name and folder: letter case aside; natural: by file name in natural
                        order), so that ~index and ~counter number in the order shown

Operations, run one after the other in the order given, over the whole list:
  --find PATTERN        search only: reports the number of results per entry
  --replace PATTERN TEXT
                        search and replace
  --insert TEXT AT      insert TEXT at the border AT
  --delete FROM TO      delete the characters between two borders
  --case MODE           lower, upper, invert, words, keywords, sentences, hacker or random
  --seed N              the random choices of hacker and random from the whole number N (0 to
                        18446744073709551615): the same N gives the same names on the same
                        list, so a preview and the --apply after it agree; without it, new
                        choices each run
  --duplicates          find entries with the same name (letter case aside)
  --nfc                 write each name composed, as the Edit menu's Normalize Unicode (NFC)
                        does: a name from some systems holds é as e and a combining accent
A border is N, the gap after the first N characters, or eN, the gap before the last N
characters: 0 is the start, e0 the end.
A value may begin with "-", but a value that is one of the options (--replace a --apply, the
text forgotten) is a usage error; to mean such a text, put -- before it (--replace a -- --apply)
or join it to a one-value option with "=" (--find=--apply).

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
  --plan FILE           apply exactly the names of a list an earlier run wrote with --json or
                        --null (FILE, or - for standard input), edited or not: each entry's
                        folder + original is renamed to its name, as --apply renames (the
                        journal, and --resolve when given); with --check only checked; no PATH
                        or operation with it. Entries left out are left alone; keys other than
                        folder, original and name are passed over. The whole plan is read
                        first: a malformed one, or one whose original is not there, is a usage
                        error and nothing is renamed
  --json                write the list as JSON (below) instead of lines
  --null                write each field ended by a NUL byte, the texts unescaped (below)
  --changed-only        write only the entries whose new name differs from the name on disk,
                        whose file the run moved, or, after a last --find or --duplicates, in
                        which it found something; --summary and the exit status still count
                        every entry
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
  \xHH (U+0080 to U+009F as their two bytes, \xc2\xHH); printf '%b' turns a field back into
  its bytes.
  A failed rename's reason, as the system gave it ("Read-only file system"), or after --check
  the row of another entry with the same new name, is a line on standard error:
  morwick-cli: PATH: REPORT: REASON.
  --null: the seven fields each ended by a NUL byte, the texts as their own bytes; in bash
  read them with: while IFS= read -r -d '' folder && IFS= read -r -d '' original && ... (all
  seven fields); do ...; done
  --json: an array of objects with the keys folder, original, name, size, report, state,
  error (the reason or the row, empty when none) and before.
  Quotes, backslashes and control characters (U+0080 to U+009F too) are JSON escapes; a byte
  that is not UTF-8 is the escape \udcXX for byte XX (80 to ff), a lone surrogate that JSON
  parsers accept; in Python, os.fsencode(text) gives the bytes back.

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

Exit status: 0 when everything ran; 1 when --apply, --plan or --undo left an entry with state 2
or --check found one, a folder could not be read, the list could not be written, or --undo had
nothing to undo or could not journal; 2 for a wrong command line, a PATH that is not there or
cannot be reached, or a --plan that cannot be read, is malformed or names a file that is not
there (nothing is renamed then); 128 + the signal's number when stopped by Ctrl+C or a signal (the file in hand
is finished first, the rest is left alone).
)";
}

std::string versionText() {
    return std::string("morwick-cli (Zelbo's Morwick) ") + MORWICK_VERSION + "\n";
}

} // namespace morwick::cli
