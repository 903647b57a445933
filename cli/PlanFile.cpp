#include "cli/PlanFile.h"

#include "cli/CliOptions.h"
#include "cli/PathArguments.h"
#include "cli/PlanJson.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace morwick::cli {

namespace {

constexpr std::size_t NullFields = 7;

PlanRead parseNullFields(std::string_view text) {
    PlanRead result;
    if (text.back() != '\0') {
        result.error = "the last field is not ended by a NUL byte";
        return result;
    }
    std::vector<std::string_view> fields;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\0', from);
        fields.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    if (fields.size() % NullFields != 0) {
        result.error = std::to_string(fields.size()) + " fields, not a multiple of seven";
        return result;
    }
    for (std::size_t i = 0; i < fields.size(); i += NullFields)
        result.entries.push_back(
            {std::string(fields[i]), std::string(fields[i + 1]), std::string(fields[i + 2])});
    return result;
}

// What is wrong with a bare name; empty when nothing is.
std::string nameFault(const std::string& name) {
    if (name.empty())
        return "is empty";
    if (name == "." || name == "..")
        return "is '" + name + "'";
    if (name.find(platform::Separator) != std::string::npos)
        return "holds a '/'";
    if (name.find('\0') != std::string::npos)
        return "holds a NUL";
    return {};
}

std::string entryFault(const PlanEntry& entry) {
    if (entry.folder.empty() || entry.folder.front() != platform::Separator ||
        entry.folder.back() != platform::Separator)
        return "its folder does not begin and end with '/'";
    if (entry.folder.find('\0') != std::string::npos)
        return "its folder holds a NUL";
    if (const std::string fault = nameFault(entry.original); !fault.empty())
        return "its original " + fault;
    if (const std::string fault = nameFault(entry.name); !fault.empty())
        return "its name " + fault;
    return {};
}

bool readAll(std::FILE* stream, std::string& text) {
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, got);
    return std::ferror(stream) == 0;
}

std::string shown(const std::string& source) {
    return "'" + quoteForMessage(source) + "'";
}

// "morwick-cli: bad plan 'p.json': '/music/a.mp3': its name holds a '/'".
PlanFiles failed(const std::string& where, const PlanEntry& entry, const char* what,
                 const std::string& fault) {
    PlanFiles result;
    result.error = "morwick-cli: " + std::string(what) + " " + where + ": " +
                   shown(entry.folder + entry.original) + ": " + fault;
    return result;
}

} // namespace

PlanRead parsePlan(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const bool json = first != std::string_view::npos &&
                      (text[first] == '[' || text.find('\0') == std::string_view::npos);
    if (json) {
        PlanJsonRead json = readPlanJson(text);
        return {std::move(json.entries), std::move(json.error)};
    }
    if (text.empty())
        return {};
    return parseNullFields(text);
}

PlanFiles loadPlan(const std::string& source) {
    PlanFiles result;
    std::string text;
    if (source == "-") {
        if (!readAll(stdin, text))
            result.error =
                "cannot read the plan from standard input: " + std::string(std::strerror(errno));
    } else if (std::FILE* file = std::fopen(source.c_str(), "rb")) {
        if (!readAll(file, text))
            result.error = "cannot read the plan " + shown(source) + ": " + std::strerror(errno);
        std::fclose(file);
    } else {
        result.error = "cannot open the plan " + shown(source) + ": " + std::strerror(errno);
    }
    if (!result.error.empty()) {
        result.error = "morwick-cli: " + result.error;
        return result;
    }
    const std::string where = source == "-" ? std::string("on standard input") : shown(source);
    const PlanRead plan = parsePlan(text);
    if (!plan.error.empty()) {
        result.error = "morwick-cli: bad plan " + where + ": " + plan.error;
        return result;
    }
    for (const PlanEntry& entry : plan.entries)
        if (const std::string fault = entryFault(entry); !fault.empty())
            return failed(where, entry, "bad plan", fault);
    std::set<std::string> seen;
    for (const PlanEntry& entry : plan.entries) {
        const std::string path = entry.folder + entry.original;
        const AddRequests found = resolvePaths({path});
        if (!found.error.empty()) {
            // "morwick-cli: no such file or folder '...'": the reason alone.
            std::string reason = found.error.substr(std::string_view("morwick-cli: ").size());
            reason = reason.substr(0, reason.find(" '"));
            return failed(where, entry, "plan", "cannot find the original: " + reason);
        }
        const AddRequest& request = found.requests.front();
        if (request.isFolder)
            return failed(where, entry, "plan", "the original is a folder");
        std::string canonical = text::toUtf8(request.path);
        if (!seen.insert(canonical).second)
            return failed(where, entry, "bad plan", "a file already in the plan");
        result.files.push_back(request.path);
        result.names.emplace_back(std::move(canonical), entry.name);
    }
    return result;
}

} // namespace morwick::cli
