#pragma once
#include <optional>

#include "core/AutoRect.hpp"
#include "engine/Runtime.hpp"
#include "uikit/ResolutionConstant.hpp"

// The texture-rectangle table of kind Table for the current screen: built at the screen's UI factor, and
// built again when a screen of another factor asks for it. It belongs to the current runtime: a reference
// to it stays good while that runtime lives and the factor stays.
template <class Table>
const Table& ScaledTable() {
    Dreadkin::AutoRect::ResetResolution();
    struct Kept {
        std::optional<Table> table;
        float factor = 0.0f;
    };
    Kept& kept = engine::Runtime::Current().Local<Kept>();
    if (!kept.table || kept.factor != ResolutionConstant::R) {
        kept.table.emplace();
        kept.factor = ResolutionConstant::R;
    }
    return *kept.table;
}
