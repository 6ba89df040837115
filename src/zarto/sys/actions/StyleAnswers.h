#pragma once
// The style answers of one window refresh. A refresh asks every text
// property of every level in turn, and over a long range each question would
// walk the same tokens again; while a StyleAnswers is open, the first text
// question of a tip's level gathers every text property in one walk and the
// others are answered from it; so are the graphic properties, through the
// same agent. Only
// the outermost one keeps answers; a style change through a tip and every
// step the undo stack runs drop them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/exec/AbsStyleBasicExec.h"

namespace zarto::sys::actions {

class AbsActionAgent;
class Tooltip;

class StyleAnswers {
    using TextReaders =
        std::tuple<doc::exec::AlignmentHorzBasicExec, doc::exec::AlignmentVertBasicExec, doc::exec::CharSpaceBasicExec,
                   doc::exec::FontColorBasicExec, doc::exec::FontNameBasicExec, doc::exec::FontSizeBasicExec,
                   doc::exec::LineSpaceBasicExec, doc::exec::WordSpaceBasicExec>;
    using GraphReaders =
        std::tuple<doc::exec::FillColorPageBasicExec, doc::exec::FillColorPartBasicExec, doc::exec::LineColorBasicExec,
                   doc::exec::LineThicknessBasicExec, doc::exec::OpacityPageBasicExec, doc::exec::OpacityPartBasicExec>;

public:
    StyleAnswers();
    ~StyleAnswers();
    StyleAnswers(const StyleAnswers&) = delete;
    StyleAnswers& operator=(const StyleAnswers&) = delete;

    static constexpr std::size_t textReaderCount = std::tuple_size_v<TextReaders>;
    // The text readers gathered together, in the order of their answers.
    static const std::array<const doc::exec::TextStyleBasicExec*, textReaderCount>& textReaders();
    // The kept answer of Reader, asking the tip's agent for every text
    // reader's first; none while no StyleAnswers is open.
    template <class Reader>
    static std::optional<doc::core::StyleValuesSet> text(const Tooltip& tip, int32_t level) {
        return text(tip, level, indexOf<Reader, TextReaders>());
    }
    // The kept answer of a graphic Reader, asked of the level's kept agent
    // the first time; none while no StyleAnswers is open.
    template <class Reader>
    static std::optional<doc::core::StyleValuesSet> graph(const Tooltip& tip, int32_t level) {
        return graph(tip, level, indexOf<Reader, GraphReaders>());
    }
    // Drops the kept answers: the document or the selection is about to change.
    static void forget();
    // Names the stretch in which the kept answers hold: a new number for
    // each outermost StyleAnswers and after each forget, 0 while none is
    // open. Other answers of a refresh may be kept under it as well.
    static uint64_t stamp();

private:
    template <class Reader, class Readers, std::size_t I = 0>
    static constexpr std::size_t indexOf() {
        if constexpr (std::is_same_v<std::tuple_element_t<I, Readers>, Reader>)
            return I;
        else
            return indexOf<Reader, Readers, I + 1>();
    }
    static std::optional<doc::core::StyleValuesSet> text(const Tooltip& tip, int32_t level, std::size_t index);
    static std::optional<doc::core::StyleValuesSet> graph(const Tooltip& tip, int32_t level, std::size_t index);

    static const std::array<const doc::exec::GraphStyleBasicExec*, std::tuple_size_v<GraphReaders>>& graphReaders();

    // What one level of one tip answered: its agent (none where the tip
    // has none), and the text and the graphic answers once gathered.
    struct Kept {
        doc::core::Ref<const Tooltip> tip;
        int32_t level;
        std::unique_ptr<AbsActionAgent> agent;
        std::vector<doc::core::StyleValuesSet> sets;
        std::vector<doc::core::StyleValuesSet> graphSets;
        bool textKept = false, graphKept = false;
    };
    // The level's entry, made with its agent on the first question.
    static Kept& keptFor(const Tooltip& tip, int32_t level);
    StyleAnswers* outer_;
    uint64_t stamp_ = 0;
    std::vector<Kept> kept_;
};

}  // namespace zarto::sys::actions
