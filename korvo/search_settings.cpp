#include "korvo/search_settings.hpp"

#include "rudik/win32/profile.hpp"
#include "rudik/win32/windows.hpp"
#include "tessaline/searcher/text_searcher.hpp"

#include <string>
#include <vector>

namespace korvo {
namespace {

using rudik::win32::Profile;
using tessaline::String;

constexpr wchar_t SECTION[] = L"Find";
constexpr wchar_t PATTERNS[] = L"findWhat";
constexpr wchar_t REPLACEMENTS[] = L"replaceWith";
constexpr std::size_t HISTORY_LIMIT = 16;

std::string wideToAnsi(const String& text) {
    const int length = static_cast<int>(text.size());
    std::string result(WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(), std::ssize(result), nullptr, nullptr);
    return result;
}

String historyKey(const wchar_t* name, std::size_t index) {
    return String(name) + L'(' + std::to_wstring(index) + L')';
}

std::vector<String> readHistory(const Profile& profile, const wchar_t* name) {
    std::vector<String> entries;
    while (entries.size() < HISTORY_LIMIT) {
        String entry = profile.readStringProfile(SECTION, historyKey(name, entries.size()).c_str());
        if (entry.empty())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

/// An empty value ends the list, so an entry that is empty, or that the file cannot hold, is left out.
void writeHistory(Profile& profile, const wchar_t* name, const std::vector<String>& entries) {
    std::size_t written = 0;
    for (const String& entry : entries) {
        if (!entry.empty() && profile.writeStringProfile(SECTION, historyKey(name, written).c_str(), entry.c_str()))
            ++written;
    }
    profile.writeStringProfile(SECTION, historyKey(name, written).c_str(), L"");
}

} // namespace

void loadSearchSettings(const Profile& profile, tessaline::searcher::TextSearcher& searcher) {
    const String runtime = profile.readStringProfile(SECTION, L"migemoRuntimePath");
    const String dictionary = profile.readStringProfile(SECTION, L"migemoDictionaryPath");
    if (!runtime.empty() && !dictionary.empty())
        tessaline::regex::MigemoPattern::initialize(wideToAnsi(runtime).c_str(), wideToAnsi(dictionary).c_str());

    searcher.setHistoryLimit(HISTORY_LIMIT);
    searcher.setHistory(readHistory(profile, PATTERNS), false);
    searcher.setHistory(readHistory(profile, REPLACEMENTS), true);
}

void saveSearchSettings(Profile& profile, const tessaline::searcher::TextSearcher& searcher) {
    writeHistory(profile, PATTERNS, searcher.patternHistory());
    writeHistory(profile, REPLACEMENTS, searcher.replacementHistory());
}

} // namespace korvo
