#pragma once
// The ads manager's stored total of counted ad views, for the areas below the ads (the analytics
// catalogue's debug user properties). The start-up wiring installs the ads manager's reader; without one the
// total reads 0.
namespace quillmoor::ads {

class AdsViewsCountSource {
public:
    using Reader = int (*)();
    // Null uninstalls. Main thread only.
    static void Install(Reader reader) { s_reader = reader; }
    static int Current() { return s_reader ? s_reader() : 0; }

private:
    static inline Reader s_reader = nullptr;
};

} // namespace quillmoor::ads
