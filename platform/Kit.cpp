/*
 * Forwards each list operation to the SuperListboxEx or its model, answering for a null list
 * itself with a fixed empty result. Titles change form on the way: writes decode the program's
 * Text for the model, and reads encode it back. Row and column numbers pass through unchecked, so
 * range handling rests with the list and its model.
 */
#include "Kit.h"

#include "TextCodec.h"
#include "kit/SuperListboxEx.h"

namespace platform {

// The optional argument is unnamed because it has no effect here.
std::int32_t InsertItem_SuperListboxEx(SuperListboxEx* list, std::int32_t position,
                                       std::int32_t count, std::optional<std::int32_t>,
                                       std::int32_t rowHeight) {
    if (list == nullptr) {
        return -1;
    }
    return list->InsertRows(position, count, rowHeight);
}

void SetItemTitle_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column,
                                 const Text& text) {
    if (list != nullptr) {
        list->Model().SetText(row, column, DecodeText(text));
    }
}

void SetItemFontColor_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column,
                                     Argb colour) {
    if (list != nullptr) {
        list->Model().SetColour(row, column, colour);
    }
}

void DeleteItem_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t count) {
    if (list == nullptr) {
        return;
    }
    // Tested first because -1 is a command, not an index: (-1, 5) empties the list, while (2, 3)
    // removes rows 2 to 4.
    if (row == -1) {
        list->Model().RemoveAll();
    } else {
        list->Model().RemoveRows(row, count);
    }
}

RowHandle RowHandleOf_SuperListboxEx(SuperListboxEx* list, std::int32_t row) {
    return list == nullptr ? kNoRow : list->Model().HandleAt(row);
}

std::int32_t RowIndexOf_SuperListboxEx(SuperListboxEx* list, RowHandle handle) {
    // Check for -1 before passing this result to DeleteItem_SuperListboxEx, where it would remove
    // every row.
    return list == nullptr ? -1 : list->Model().IndexOf(handle);
}

std::int32_t ItemCount_SuperListboxEx(SuperListboxEx* list) {
    return list == nullptr ? 0 : list->Model().rowCount();
}

Text ItemTitle_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column) {
    return list == nullptr ? Text() : EncodeText(list->Model().Text(row, column));
}

Argb ItemFontColor_SuperListboxEx(SuperListboxEx* list, std::int32_t row, std::int32_t column) {
    return list == nullptr ? 0 : list->Model().Colour(row, column);
}

std::int32_t ItemHeight_SuperListboxEx(SuperListboxEx* list, std::int32_t row) {
    return list == nullptr ? 0 : list->Model().Height(row);
}

} // namespace platform
