#pragma once
// The text style answers of one window refresh. A refresh asks every text
// property of every level in turn, and over a long range each question would
// walk the same tokens again; while a StyleAnswers is open, the first text
// question of a tip's level gathers every text property in one walk and the
// others are answered from it. Only the outermost one keeps answers; a style
// change through a tip drops them.
#include <array>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/exec/AbsStyleBasicExec.h"

namespace zarto::sys::actions {

class Tooltip;

class StyleAnswers {
    using TextReaders =
        std::tuple<doc::exec::AlignmentHorzBasicExec, doc::exec::AlignmentVertBasicExec, doc::exec::CharSpaceBasicExec,
                   doc::exec::FontColorBasicExec, doc::exec::FontNameBasicExec, doc::exec::FontSizeBasicExec,
                   doc::exec::LineSpaceBasicExec, doc::exec::WordSpaceBasicExec>;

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
        return text(tip, level, indexOf<Reader>());
    }
    // Drops the kept answers: the document is about to change.
    static void forget();

private:
    template <class Reader, std::size_t I = 0>
    static constexpr std::size_t indexOf() {
        if constexpr (std::is_same_v<std::tuple_element_t<I, TextReaders>, Reader>)
            return I;
        else
            return indexOf<Reader, I + 1>();
    }
    static std::optional<doc::core::StyleValuesSet> text(const Tooltip& tip, int32_t level, std::size_t index);

    struct Kept {
        doc::core::Ref<const Tooltip> tip;
        int32_t level;
        std::vector<doc::core::StyleValuesSet> sets;
    };
    StyleAnswers* outer_;
    std::vector<Kept> kept_;
};

}  // namespace zarto::sys::actions
