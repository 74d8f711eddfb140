#pragma once
// The entry points shared by the libFuzzer targets and the corpus replay test: hostile bytes go through the
// same calls the game makes (open, validate, load every asset, instantiate templates, play a few frames).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzztargets {

struct Outcome {
    bool opened = false; // bundles: the archive was accepted; templates: the JSON parsed
    size_t loaded = 0;   // assets loaded, or objects instantiated
    size_t failed = 0;   // assets or templates refused
    std::string firstError;
};

// Registers the components the inputs may name (the engine's and a few test components with every kind of
// field). Safe to call more than once; needs no runtime.
void RegisterComponents();

// Both need a current engine runtime (they step it).
// Zip bytes: open from memory, load every asset of the index one by one, instantiate the templates and
// step a frame, then unload releasing everything.
Outcome RunBundle(std::span<const uint8_t> bytes);
// Template JSON: instantiate it (with a sprite resolver that knows "fuzz#a" and "fuzz#b"), step two frames,
// destroy it.
Outcome RunTemplate(std::span<const uint8_t> bytes);

} // namespace fuzztargets
