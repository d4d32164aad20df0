/*
 * Keeps a row's handle and the list's number, and turns both back into a list and an index inside
 * each write, because an insertion at the top shifts the indexes.
 */
#include "RowWriter.h"

namespace namescore {

// The index must still be current here, so build the writer before anything pumps messages.
RowWriter::RowWriter(platform::Window& window, std::int32_t list, std::int32_t index)
    : m_window(window), m_list(list),
      m_handle(platform::RowHandleOf_SuperListboxEx(window.List(list), index)) {}

void RowWriter::SetText(std::int32_t column, const platform::Text& text) const {
    platform::SuperListboxEx* list = m_window.List(m_list);
    platform::SetItemTitle_SuperListboxEx(list, platform::RowIndexOf_SuperListboxEx(list, m_handle),
                                          column, text);
}

void RowWriter::SetColour(std::int32_t column, platform::Argb colour) const {
    platform::SuperListboxEx* list = m_window.List(m_list);
    platform::SetItemFontColor_SuperListboxEx(
        list, platform::RowIndexOf_SuperListboxEx(list, m_handle), column, colour);
}

} // namespace namescore
