/*
 * Asks a Migemo library, loaded at run time, for an expression that matches the Japanese spellings
 * of a romaji word, and turns the answer into Perl syntax. The constructor finds the entry points,
 * opens a handle, loads the dictionaries and replaces the operators, in that order. If a needed
 * entry point or the handle is missing, it returns early without an exception, and `query` then
 * answers with nothing.
 */
#include "tessaline/regex/migemo_library.hpp"

#include "tessaline/encoding/encoder.hpp"

#include <memory>
#include <stdexcept>

namespace tessaline::regex::internal {

namespace {

/// The library numbers these from 1.
constexpr const char* DICTIONARIES[] = {"migemo-dict", "roma2hira.dat", "hira2kata.dat", "han2zen.dat"};

/// The library escapes only some of the special characters in words such as "C++" and "(株)". So it is given control
/// characters for its operators, which it numbers from 0, and all else in its answer is plain text.
constexpr StringView OPERATORS = L"|()[]";
// Each operator is passed as a C string, which a zero would end, so they are numbered 1 to 5: "|"
// is 1 and "]" is 5.
constexpr Char FIRST_OPERATOR = 1;

String toPerlSyntax(StringView answer) {
    constexpr StringView SPECIAL = L"\\^$.|?*+()[]{}-";
    String expression;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // Character 2 gives index 1, which is "(". A zero wraps round to a huge index and so is
        // not taken for an operator.
        if (const auto index = static_cast<std::size_t>(answer[i] - FIRST_OPERATOR); index < OPERATORS.size()) {
            expression += OPERATORS[index];
            continue;
        }
        // The library's own escape is removed and the character escaped afresh, so "C++" and
        // "C\+\+" both come out as "C\+\+". A backslash at the very end stands for itself.
        if (answer[i] == L'\\' && i + 1 < answer.size())
            ++i;
        if (SPECIAL.find(answer[i]) != StringView::npos)
            expression += L'\\';
        expression += answer[i];
    }
    return expression;
}

} // namespace

MigemoLibrary::MigemoLibrary(const std::string& runtimePathName, std::string dictionaryPathName)
    : module_(runtimePathName.c_str()),
      close_(module_.find<void(Context*)>("migemo_close")),
      isEnable_(module_.find<int(Context*)>("migemo_is_enable")),
      query_(module_.find<char*(Context*, const char*)>("migemo_query")),
      release_(module_.find<void(Context*, char*)>("migemo_release")) {
    if (dictionaryPathName.empty())
        throw std::invalid_argument("Dictionary path name is empty.");
    if (!dictionaryPathName.ends_with('/') && !dictionaryPathName.ends_with('\\'))
        dictionaryPathName += '/';

    const auto open = module_.find<Context*(const char*)>("migemo_open");
    const auto load = module_.find<int(Context*, int, const char*)>("migemo_load");
    const auto setOperator = module_.find<int(Context*, int, const char*)>("migemo_set_operator");
    // The other two may be missing: without `close_` the destructor does nothing, and without
    // `isEnable_` the library counts as unavailable.
    if (open == nullptr || load == nullptr || setOperator == nullptr || query_ == nullptr || release_ == nullptr)
        return;
    handle_ = open(nullptr);
    if (handle_ == nullptr)
        return;
    // `kind` runs from 1 to 4 along the array, so the order of the names matters. The results are
    // ignored, and `isAvailable` asks the library instead whether it can be used.
    for (int kind = 1; const char* fileName : DICTIONARIES)
        load(handle_, kind++, (dictionaryPathName + fileName).c_str());
    for (int index = 0; index < std::ssize(OPERATORS); ++index) {
        const char text[] = {static_cast<char>(FIRST_OPERATOR + index), '\0'};
        setOperator(handle_, index, text);
    }
}

MigemoLibrary::~MigemoLibrary() {
    if (handle_ != nullptr && close_ != nullptr)
        close_(handle_);
}

bool MigemoLibrary::isAvailable() const {
    return handle_ != nullptr && isEnable_ != nullptr && isEnable_(handle_) != 0;
}

std::optional<String> MigemoLibrary::query(StringView romaji) {
    const auto encoder = encoding::Encoder::createByMIBenum(encoding::MIB_SHIFT_JIS);
    if (!isAvailable() || encoder == nullptr)
        return std::nullopt;
    const std::string question = encoder->fromUnicode(romaji);
    if (question.empty())
        return std::nullopt;
    // The answer must go back to the library that made it. The smart pointer sees to that on every
    // way out, and `release_` cannot be null here, because no handle is opened without it.
    const auto release = [this](char* text) { release_(handle_, text); };
    const std::unique_ptr<char, decltype(release)> answer(query_(handle_, question.c_str()), release);
    if (answer == nullptr)
        return std::nullopt;
    // The dictionaries hold a few vendor characters, which must not spoil the other alternatives.
    encoder->setSubstitutionPolicy(encoding::Encoder::REPLACE_UNMAPPABLE_CHARACTERS);
    String expression = toPerlSyntax(encoder->toUnicode(answer.get()));
    if (expression.empty())
        return std::nullopt;
    return expression;
}

} // namespace tessaline::regex::internal
