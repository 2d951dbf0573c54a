#pragma once

namespace nuvela::chains
{

inline constexpr int kNumFactoryChains = 39;

// The chain list's entries as the processor's selectedPresetId holds them:
// 1 is "Personalizado", factory chain n is n + 1.
inline constexpr int kCustomChainId = 1;
inline constexpr int kLastChainId = kNumFactoryChains + 1;
constexpr int chainIdOf(int factoryChain) noexcept
{
    return factoryChain + 1;
}

} // namespace nuvela::chains
