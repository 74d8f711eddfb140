/*
 * Walks a JSON document depth first with its own stack, collecting atlas names from string values
 * and stopping with false at the first container nested too deep. Object keys are not examined,
 * and names gathered before a failure stay in the output.
 */
#include "TemplateScan.h"

#include <set>

#include <nlohmann/json.hpp>

namespace engine {

bool TemplateScan::Scan(const Json& doc, int maxNesting, const std::function<bool(std::string_view)>& isAtlas,
                        std::vector<std::string>& atlases, std::string* error) {
    // Iterative, so a hostile document cannot exhaust the stack here.
    struct Item {
        const Json* value;
        int depth;
    };
    std::vector<Item> stack{{&doc, 1}};
    std::set<std::string, std::less<>> seen;
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        const Json& v = *item.value;
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            // With "ui#ok" the candidate is "ui"; it is kept once, and only if isAtlas accepts it.
            if (size_t hash = s.find('#'); hash != std::string::npos) {
                std::string_view atlas(s.data(), hash);
                if (!seen.count(atlas) && isAtlas(atlas)) {
                    seen.emplace(atlas);
                    atlases.emplace_back(atlas);
                }
            }
            continue;
        }
        if (!v.is_structured()) {
            continue;
        }
        // The root has depth 1, so with a limit of 1 [5] passes and [[5]] fails at its inner
        // array.
        if (item.depth > maxNesting) {
            if (error) {
                *error = "the template nests deeper than " + std::to_string(maxNesting) + " levels";
            }
            return false;
        }
        // Pushed in reverse so that values come off the stack in document order.
        for (auto it = v.rbegin(); it != v.rend(); ++it) {
            stack.push_back({&*it, item.depth + 1});
        }
    }
    return true;
}

} // namespace engine
