// Writes the cells of one result row through the row's handle, so every write reaches that row
// wherever newer rows have pushed it, and does nothing once the row is gone (the list cleared,
// the window closed). The list is looked up afresh at every write for the same reason.
#pragma once

#include "Form.h"
#include "Kit.h"

#include <cstdint>

namespace namescore {

class RowWriter {
public:
    // The row at `index` of the window's list `list`, as it stands now.
    RowWriter(platform::Window& window, std::int32_t list, std::int32_t index);

    void SetText(std::int32_t column, const platform::Text& text) const;
    void SetColour(std::int32_t column, platform::Argb colour) const;

private:
    platform::Window& m_window;
    std::int32_t m_list;
    platform::RowHandle m_handle;
};

} // namespace namescore
