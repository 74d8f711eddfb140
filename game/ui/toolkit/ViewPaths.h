#pragma once
// The one table from view type to the resource path of its view template. Each view class names its row
// through kViewTypeName. The table is built once, in its order, and never changes.
#include <string_view>
#include <utility>
#include <vector>

namespace quillmoor::ui {

class ViewPaths {
public:
    using Row = std::pair<std::string_view, std::string_view>; // view type name, template path

    static const std::vector<Row>& ViewPathesPairs();
    // The template path of a view type; "" when the table has no row for it.
    static std::string_view GetViewPath(std::string_view viewTypeName);
    template <class T> static std::string_view GetViewPath() { return GetViewPath(T::kViewTypeName); }
};

} // namespace quillmoor::ui
