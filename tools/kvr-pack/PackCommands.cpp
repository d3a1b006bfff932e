#include "PackCommands.h"

#include "content/ContainerWriter.h"
#include "content/ResDatFile.h"
#include "platform/core/Cp1250.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = std::move(buffer).str();
    return !in.bad();
}

// The regular files below `folder`, as paths relative to it, in name order.
std::vector<fs::path> FilesBelow(const fs::path& folder, const fs::path& skip, std::error_code& ec) {
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (it->is_regular_file(statError) && !fs::equivalent(it->path(), skip, statError)) {
            files.push_back(fs::relative(it->path(), folder));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The container name of a relative path: "\" between the parts, in cp1250.
bool EntryName(const fs::path& relative, std::string& name, std::string& problem) {
    std::string joined;
    for (const fs::path& part : relative) {
        const std::string text = part.string();
        if (text.find('\\') != std::string::npos) {
            problem = "its name holds a backslash, which separates folders inside the container";
            return false;
        }
        joined += (joined.empty() ? "" : "\\") + text;
    }
    const auto cp1250 = kvr::cp1250::FromUtf8Exact(joined);
    if (!cp1250) {
        problem = "its name has characters that code page 1250 cannot hold";
        return false;
    }
    name = *cp1250;
    return true;
}

// The path below `folder` for an entry name, or an empty path when the name
// would lead outside it (absolute, a drive, or a ".." part).
fs::path TargetFor(const fs::path& folder, std::string_view entryName) {
    std::string name = kvr::cp1250::ToUtf8(entryName);
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || name.front() == '/' ||
        (name.size() > 1 && name[1] == ':')) {
        return {};
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            return {};
        }
    }
    return folder / relative;
}

// True when `path`'s folder, with links resolved, still lies inside `root`.
bool StaysInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    const fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) {
        return false;
    }
    const auto [stop, unused] = std::mismatch(base.begin(), base.end(), parent.begin(), parent.end());
    return stop == base.end();
}

bool WriteEntry(RESDATFILE& reader, int index, const fs::path& folder, std::ostream& out, std::ostream& err) {
    const FILEENTRY& entry = reader.entries[static_cast<std::size_t>(index)];
    const std::string shown = entry.name.ToUtf8();
    const fs::path target = TargetFor(folder, entry.name.View());
    if (target.empty()) {
        err << "kvr-pack: refusing \"" << shown << "\": the name points outside the target folder\n";
        return false;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec || !StaysInside(folder, target)) {
        err << "kvr-pack: refusing \"" << shown << "\": cannot create its folder inside the target folder\n";
        return false;
    }
    std::vector<char> bytes;
    if (!reader.ReadEntry(index, bytes)) {
        err << "kvr-pack: warning: \"" << shown << "\" is shorter in the file than its directory says\n";
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        err << "kvr-pack: cannot write " << target.string() << "\n";
        return false;
    }
    out << target.string() << "\n";
    return true;
}

} // namespace

int CreateContainer(const fs::path& output, const fs::path& folder, std::ostream& err) {
    if (!fs::is_directory(folder)) {
        err << "kvr-pack: " << folder.string() << " is not a folder\n";
        return 1;
    }
    std::error_code ec;
    const std::vector<fs::path> files = FilesBelow(folder, output, ec);
    if (ec) {
        err << "kvr-pack: cannot read " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    ContainerWriter writer;
    for (const fs::path& relative : files) {
        std::string name;
        std::string problem;
        if (!EntryName(relative, name, problem)) {
            err << "kvr-pack: cannot store " << relative.string() << ": " << problem << "\n";
            return 1;
        }
        std::string bytes;
        if (!ReadWholeFile(folder / relative, bytes)) {
            err << "kvr-pack: cannot read " << (folder / relative).string() << "\n";
            return 1;
        }
        writer.Add(AnsiString(std::string_view(name)), std::move(bytes));
    }
    try {
        writer.WriteTo(output);
    } catch (const ContainerError& e) {
        err << "kvr-pack: " << output.string() << " not written: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int ListContainer(const fs::path& container, std::ostream& out, std::ostream& err) {
    RESDATFILE reader(container);
    if (reader.status != 0) {
        err << "kvr-pack: cannot open " << container.string() << "\n";
        return 1;
    }
    for (const FILEENTRY& e : reader.entries) {
        out << int{e.type} << '\t' << e.offset << '\t' << e.size << '\t' << e.name.ToUtf8() << '\n';
    }
    return 0;
}

int ExtractContainer(const fs::path& container, const fs::path& folder, const std::vector<std::string>& names,
                     std::ostream& out, std::ostream& err) {
    RESDATFILE reader(container);
    if (reader.status != 0) {
        err << "kvr-pack: cannot open " << container.string() << "\n";
        return 1;
    }
    std::vector<int> wanted;
    bool failed = false;
    if (names.empty()) {
        for (std::size_t i = 0; i < reader.entries.size(); ++i) {
            wanted.push_back(static_cast<int>(i));
        }
    }
    for (const std::string& name : names) {
        const int index = reader.FindEntry(AnsiString::FromUtf8(name));
        if (index < 0) {
            err << "kvr-pack: no entry \"" << name << "\" in " << container.string() << "\n";
            failed = true;
        } else {
            wanted.push_back(index);
        }
    }
    for (int index : wanted) {
        failed = !WriteEntry(reader, index, folder, out, err) || failed;
    }
    return failed ? 2 : 0;
}
