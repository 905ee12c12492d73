#include "tessaline/viewers/javascript_setup.hpp"

#include "tessaline/contentassist/content_assistant.hpp"
#include "tessaline/contentassist/identifiers_proposal_processor.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/presentation/hyperlink_detectors.hpp"
#include "tessaline/rules/lexical_partition_presentation_reconstructor.hpp"
#include "tessaline/rules/lexical_partitioner.hpp"
#include "tessaline/rules/uri_detector.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

namespace {

using kernel::ContentTypeId;
using presentation::Color;
using presentation::TextStyle;
using rules::LiteralTransitionRule;
using rules::Token;
using std::make_unique;

enum ContentType : ContentTypeId {
    CODE = kernel::DEFAULT_CONTENT_TYPE,
    DOCUMENTATION = 40,
    BLOCK_COMMENT = 42,
    LINE_COMMENT,
    DOUBLE_QUOTED,
    SINGLE_QUOTED
};

enum TokenKind : Token::ID { URI = 219, DOCUMENTATION_TAG, KEYWORD, RESERVED_WORD, NUMBER };

constexpr StringView DOCUMENTATION_TAGS =
    L"@addon @argument @author @base @class @constructor @deprecated @exception @exec @extends @fileoverview @final "
    L"@ignore @link @member @param @private @requires @return @returns @see @throws @type @version";
constexpr StringView KEYWORDS =
    L"Infinity break case catch continue default delete do else false finally for function if in instanceof new null "
    L"return switch this throw true try typeof undefined var void while with";
constexpr StringView RESERVED_WORDS =
    L"abstract boolean byte char class double enum extends final float goto implements int interface long native "
    L"package private protected public short static super synchronized throws transient volatile";

struct Transition {
    ContentTypeId from, to;
    StringView pattern; ///< Empty for the end of the line.
    Char escape = LiteralTransitionRule::NO_ESCAPE;
};

constexpr Transition TRANSITIONS[] = {
    {CODE, DOCUMENTATION, L"/**"}, {DOCUMENTATION, CODE, L"*/"},        {CODE, BLOCK_COMMENT, L"/*"},
    {BLOCK_COMMENT, CODE, L"*/"},  {CODE, LINE_COMMENT, L"//"},         {LINE_COMMENT, CODE, L"", L'\\'},
    {CODE, DOUBLE_QUOTED, L"\""},  {DOUBLE_QUOTED, CODE, L"\"", L'\\'}, {DOUBLE_QUOTED, CODE, L""},
    {CODE, SINGLE_QUOTED, L"'"},   {SINGLE_QUOTED, CODE, L"'", L'\\'},  {SINGLE_QUOTED, CODE, L""},
};

constexpr TextStyle COMMENT_STYLE{.color{Color(0, 128, 0)}};
constexpr TextStyle TAG_STYLE{.color = COMMENT_STYLE.color, .bold = true};
constexpr TextStyle URI_STYLE{.color = COMMENT_STYLE.color, .underlineStyle = presentation::StrokeStyle::SOLID};
constexpr TextStyle KEYWORD_STYLE{.color{Color(0, 0, 255)}};
constexpr TextStyle NUMBER_STYLE{.color{Color(128, 0, 0)}};
constexpr TextStyle STRING_STYLE{.color{Color(0, 0, 128)}};

/// Opens "/**/" as a block comment. Read as documentation, it would lose the star of its end and never close.
class EmptyCommentRule final : public rules::TransitionRule {
public:
    EmptyCommentRule() noexcept : TransitionRule(CODE, BLOCK_COMMENT) {}

    Index matches(StringView line, Index column) const override {
        return line.substr(column).starts_with(L"/**/") ? 2 : 0;
    }
    Triggers triggers() const override { return Triggers().set('/'); }
};

class JavaScriptContentTypes final : public kernel::IContentTypeInformationProvider {
public:
    JavaScriptContentTypes() {
        code_.overrideStartCharacters(L"_", L"");
        documentation_.overrideStartCharacters(L"$@", L"");
    }

    const text::IdentifierClassifier& identifierClassifier(ContentTypeId contentType) const override {
        return contentType == DOCUMENTATION ? documentation_ : code_;
    }

private:
    text::IdentifierClassifier code_, documentation_;
};

/// Proposes a fixed list of words besides the document's identifiers.
class WordListProposals : public contentassist::IdentifiersProposalProcessor {
public:
    WordListProposals(const kernel::Document& document, ContentTypeId contentType, StringView words, Char activator)
        : IdentifiersProposalProcessor(contentType,
                                       document.contentTypeInformation().identifierClassifier(contentType)),
          words_(words),
          activator_(activator) {}

    void computeProposals(const Caret& caret, bool& incremental, kernel::Region& replacementRegion,
                          contentassist::Proposals& proposals) const override {
        for (const StringView word : rules::WordSet::split(words_, L' '))
            proposals.push_back(make_unique<contentassist::CompletionProposal>(String(word)));
        incremental = true;
        IdentifiersProposalProcessor::computeProposals(caret, incremental, replacementRegion, proposals);
    }

    bool isActivationCharacter(CodePoint c) const override { return c == activator_; }

private:
    StringView words_;
    CodePoint activator_;
};

struct JSDocProposals final : WordListProposals {
    explicit JSDocProposals(const kernel::Document& document)
        : WordListProposals(document, DOCUMENTATION, DOCUMENTATION_TAGS, L'@') {}
};

struct JSProposals final : WordListProposals {
    explicit JSProposals(const kernel::Document& document) : WordListProposals(document, CODE, KEYWORDS, L'.') {}
};

void setUpDocument(kernel::Document& document) {
    // A new partitioner would scan the whole text, to find the partitions that are there already.
    if (dynamic_cast<const JavaScriptContentTypes*>(&document.contentTypeInformation()) != nullptr &&
        dynamic_cast<const rules::LexicalPartitioner*>(&document.partitioner()) != nullptr)
        return;
    rules::LexicalPartitioner::Rules transitions;
    transitions.push_back(make_unique<EmptyCommentRule>());
    for (const auto& [from, to, pattern, escape] : TRANSITIONS)
        transitions.push_back(make_unique<LiteralTransitionRule>(from, to, pattern, escape));
    auto partitioner = make_unique<rules::LexicalPartitioner>();
    partitioner->setRules(std::move(transitions));
    document.setContentTypeInformation(make_unique<JavaScriptContentTypes>());
    document.setPartitioner(std::move(partitioner));
}

void setUpStyles(presentation::Presentation& presentation) {
    using Lexical = rules::LexicalPartitionPresentationReconstructor;
    using SingleStyled = presentation::SingleStyledPartitionPresentationReconstructor;
    auto& styles = presentation::PresentationReconstructor::install(presentation);

    auto documentation = make_unique<rules::LexicalTokenScanner>(DOCUMENTATION);
    documentation->addWordRule(make_unique<rules::WordRule>(DOCUMENTATION_TAG, DOCUMENTATION_TAGS, L' '));
    documentation->addRule(make_unique<rules::URIRule>(URI, rules::URIDetector::defaultIANAURIDetector()));
    const Lexical::Styles documentationStyles{
        {Token::DEFAULT_TOKEN, COMMENT_STYLE}, {URI, URI_STYLE}, {DOCUMENTATION_TAG, TAG_STYLE}};
    styles.setPartitionReconstructor(
        DOCUMENTATION, make_unique<Lexical>(presentation.document(), std::move(documentation), documentationStyles));

    auto code = make_unique<rules::LexicalTokenScanner>(CODE);
    code->addWordRule(make_unique<rules::WordRule>(KEYWORD, KEYWORDS, L' '));
    code->addWordRule(make_unique<rules::WordRule>(RESERVED_WORD, RESERVED_WORDS, L' '));
    code->addRule(make_unique<rules::NumberRule>(NUMBER));
    const Lexical::Styles codeStyles{
        {Token::DEFAULT_TOKEN, {}}, {KEYWORD, KEYWORD_STYLE}, {RESERVED_WORD, KEYWORD_STYLE}, {NUMBER, NUMBER_STYLE}};
    styles.setPartitionReconstructor(CODE, make_unique<Lexical>(presentation.document(), std::move(code), codeStyles));

    for (const ContentTypeId comment : {BLOCK_COMMENT, LINE_COMMENT})
        styles.setPartitionReconstructor(comment, make_unique<SingleStyled>(COMMENT_STYLE));
    for (const ContentTypeId string : {DOUBLE_QUOTED, SINGLE_QUOTED})
        styles.setPartitionReconstructor(string, make_unique<SingleStyled>(STRING_STYLE));
}

void setUpHyperlinks(presentation::Presentation& presentation) {
    using namespace presentation::hyperlink;
    auto detector = make_unique<CompositeHyperlinkDetector>();
    detector->setDetector(DOCUMENTATION,
                          make_unique<URIHyperlinkDetector>(rules::URIDetector::defaultIANAURIDetector()));
    presentation.setHyperlinkDetector(std::move(detector));
}

void setUpContentAssist(TextViewer& viewer) {
    const kernel::Document& document = viewer.document();
    auto assistant = make_unique<contentassist::ContentAssistant>();
    assistant->setContentAssistProcessor(DOCUMENTATION, make_unique<JSDocProposals>(document));
    assistant->setContentAssistProcessor(CODE, make_unique<JSProposals>(document));
    viewer.setContentAssistant(std::move(assistant));
}

} // namespace

void setUpJavaScript(TextViewer& viewer) {
    setUpDocument(viewer.document());
    setUpStyles(viewer.presentation());
    setUpHyperlinks(viewer.presentation());
    setUpContentAssist(viewer);
}

} // namespace tessaline::viewers
