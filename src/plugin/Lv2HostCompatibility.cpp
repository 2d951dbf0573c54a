// Built into the LV2 binary only. The framework's LV2 client refuses to
// instantiate unless the host offers the bounded-block-length feature and a
// maximum block length option; simple hosts such as lv2file offer neither,
// although the processor copes with any block size. This entry point fills in
// what is missing and hands everything else to the framework unchanged.
#undef lv2_descriptor

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <vector>

extern "C" const LV2_Descriptor* juceLv2Descriptor(uint32_t index);

namespace
{
constexpr int32_t kFallbackMaxBlock = 8192;

const void* findFeature(const LV2_Feature* const* features, const char* uri)
{
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char* bundle,
                       const LV2_Feature* const* features)
{
    const auto* inner = juceLv2Descriptor(0);
    const auto* map = static_cast<const LV2_URID_Map*>(findFeature(features, LV2_URID__map));
    if (inner == nullptr || map == nullptr)
        return nullptr;

    const LV2_URID maxBlockUrid = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
    const LV2_URID intUrid = map->map(map->handle, LV2_ATOM__Int);

    std::vector<LV2_Options_Option> options;
    bool hasMaxBlock = false;
    if (auto* given = static_cast<const LV2_Options_Option*>(findFeature(features, LV2_OPTIONS__options)))
        for (auto* o = given; o->key != 0 || o->value != nullptr; ++o)
        {
            options.push_back(*o);
            hasMaxBlock = hasMaxBlock || o->key == maxBlockUrid;
        }
    if (!hasMaxBlock)
        options.push_back(
            {LV2_OPTIONS_INSTANCE, 0, maxBlockUrid, sizeof(int32_t), intUrid, &kFallbackMaxBlock});
    options.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});

    LV2_Feature optionsFeature{LV2_OPTIONS__options, options.data()};
    LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};

    std::vector<const LV2_Feature*> all;
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, LV2_OPTIONS__options) != 0 &&
            std::strcmp((*f)->URI, LV2_BUF_SIZE__boundedBlockLength) != 0)
            all.push_back(*f);
    all.push_back(&optionsFeature);
    all.push_back(&boundedFeature);
    all.push_back(nullptr);

    // The framework reads the options during instantiation only.
    return inner->instantiate(inner, rate, bundle, all.data());
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    const auto* inner = juceLv2Descriptor(index);
    if (inner == nullptr)
        return nullptr;

    static const LV2_Descriptor descriptor = [inner]
    {
        LV2_Descriptor d = *inner;
        d.instantiate = instantiate;
        return d;
    }();
    return &descriptor;
}
