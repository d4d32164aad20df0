// The interface kit's list operations on SuperListboxEx, as the application calls them.
//
// Rows are addressed by index, 0 being the top. A row also has a handle that stays with it when
// rows are inserted or removed above it, so code that must write to one row through pauses can
// find it again; a handle of a removed row finds nothing. Every operation takes a null list (the
// list of a closed window) and rows or columns the list does not have: such a write does
// nothing and such a read gives an empty value.
#pragma once

#include "Text.h"
#include "WindowDefinition.h"

#include <cstdint>
#include <optional>

namespace platform {

class SuperListboxEx;
using RowHandle = std::uint64_t;
inline constexpr RowHandle kNoRow = 0;

// Inserts `count` rows of the given height at `position` (clamped to the list) and returns the
// index of the first, or -1 when nothing was inserted. `unused` is passed on as the kit takes it.
std::int32_t InsertItem_SuperListboxEx(SuperListboxEx* list, std::int32_t position,
                                       std::int32_t count, std::optional<std::int32_t> unused,
                                       std::int32_t rowHeight);
void SetItemTitle_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column,
                                 const Text& text);
void SetItemFontColor_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column,
                                     Argb colour);
// Removes `count` rows from `row` on; a row of -1 removes every row, whatever the count.
void DeleteItem_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t count);

RowHandle RowHandleOf_SuperListboxEx(SuperListboxEx* list, std::int32_t row);
// The row's current index, or -1 when the row is gone.
std::int32_t RowIndexOf_SuperListboxEx(SuperListboxEx* list, RowHandle handle);

std::int32_t ItemCount_SuperListboxEx(SuperListboxEx* list);
Text ItemTitle_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column);
Argb ItemFontColor_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column);
std::int32_t ItemHeight_SuperListboxEx(SuperListboxEx* list, std::int32_t row);

} // namespace platform
