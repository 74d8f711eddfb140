#pragma once
// The one table from view type to the resource path of its view template. Each view class names its row
// through kViewTypeName. The table is built once, in its order, and never changes.
#include <string>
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

    struct TemplateProblem {
        std::string viewType;
        std::string path;
        std::string problem;
    };
    // Builds every row's template once (inactive, so nothing of it runs) and takes it down again. Lists the
    // rows whose template is missing or does not build, and those whose view type is a registered component
    // that the template's root lacks. The documents stay cached, so the first real show is quicker too.
    static std::vector<TemplateProblem> CheckTemplates();
};

} // namespace quillmoor::ui
