#include "app/watch/replay_page.h"

#include "app/watch/embedded_files.h"

namespace app {

namespace {

constexpr std::string_view kPageFile = "replay_page.html";
// A line of the page that stands for the whole of another embedded file: "/* include NAME */".
constexpr std::string_view kIncludeStart = "/* include ", kIncludeEnd = " */\n";
// Where the run's data goes, inside the page's data element.
constexpr std::string_view kDataMark = "/* run data */";

// The text with each include line replaced by the file it names; a line naming no embedded file
// is kept as it is.
std::string WithIncludes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(at, end - at);
        std::string_view included;
        if (line.size() > kIncludeStart.size() + kIncludeEnd.size() &&
            line.substr(0, kIncludeStart.size()) == kIncludeStart &&
            line.substr(line.size() - kIncludeEnd.size()) == kIncludeEnd)
            included = EmbeddedFileText(line.substr(
                kIncludeStart.size(), line.size() - kIncludeStart.size() - kIncludeEnd.size()));
        out += included.empty() ? line : included;
        at = end;
    }
    return out;
}

}  // namespace

std::string ReplayPage(const std::string& data) {
    std::string page = WithIncludes(EmbeddedFileText(kPageFile));
    size_t mark = page.find(kDataMark);
    if (mark != std::string::npos) page.replace(mark, kDataMark.size(), data);
    return page;
}

}  // namespace app
