/*
 * Holds the constant tables that applyFactoryChain turns into parameter values: one name per
 * chain, one ChainRecord per base or genre chain, and fixed EQ frequency, gain and Q rows that
 * replace record values for particular chains. Records are picked from the chain number, not
 * stored once per chain. Chains 16 to 30 reuse base records 1 to 15, chains 31 and 32 both read
 * base record 15, and chains 33 to 39 read genre records 0 to 6.
 */
#pragma once

// The numbers behind the 39 factory chains: 15 base records, 7 genre records
// and the fixed tables the rules draw on.
#include "chains/ChainNumbers.h"

#include <array>
#include <string_view>

namespace nuvela::chains
{

// Names in chain order (chain n at index n - 1).
inline constexpr std::array<std::string_view, kNumFactoryChains> kFactoryChainNames{
    "Nuvela - Voz Natural",
    "Trap Melodico - Oscuro",
    "Detroit - Seco",
    "Dancehall - Calido",
    "Romantico - Calido",
    "Dembow - Directo",
    "Regueton - Redondo",
    "Pop - Suave",
    "Rap - Cercano",
    "R&B - Sedoso",
    "Cielo - Profundo",
    "Fuego - Saturado",
    "Telefono - Banda Estrecha",
    "Radio - Transistor",
    "Doble Voz - Espaciosa",
    "Nuvela - Voz Abierta",
    "Trap Melodico - Brillante",
    "Detroit - Peso",
    "Dancehall - Seco",
    "Romantico - Intimo",
    "Dembow - Percusivo",
    "Regueton - Presencia",
    "Pop - Aireado",
    "Rap - Agresivo",
    "R&B - Profundo",
    "Cielo - Claro",
    "Fuego - Controlado",
    "Telefono - Suave",
    "Radio - Calida",
    "Doble Voz - Cercana",
    "EQ - Profundidad",
    "Limpieza - Profunda",
    "Bachata Dominicana - Romantica",
    "Merengue - Limpio",
    "Dancehall Melodico",
    "Afrobeat - Moderno",
    "Salsa - Calida",
    "Reggae Roots",
    "Pop Urbano - Aireado",
};

// One chain's settings, in the order the brace initialisers below list them; an empty eq
// initialiser leaves all five band gains at zero.
struct ChainRecord
{
    // Variant chains 16 to 30 add 12 to this; chain 32 ignores it and writes 135.
    float highPassHz;        // R0
    float threshold;         // R1
    float ratio;             // R2
    // Also feeds highPassGain as makeup × 0.25, so record 3's 2.5 gives 0.625.
    float makeup;            // R3 (also the cleanup gain)
    // Also sets deEsserRange as deEsser × 120 + 1500, so 4 gives 1980.
    float deEsser;           // R4 (also the de-esser range)
    float drive;             // R5
    float saturationMix;     // R6
    float delayMs;           // R7
    float feedback;          // R8
    float delayMix;          // R9
    // Also drives reverbSize (× 0.012 + 0.28) and reverbDecay (min(value, 18) × 0.11 + 0.5);
    // record 5's 28 gives a size of 0.616 and a decay of 2.48.
    float reverbAmount;      // R10
    // Written to all six module low cuts; telephone and radio chains write it to the EQ high-pass
    // low instead and open the modules to 20.
    float lowCut;            // R11
    // Written to all six module high cuts, or to the EQ high-pass high (with the modules opened to
    // 20000) for telephone and radio chains.
    float highCut;           // R12
    std::array<float, 5> eq; // E1..E5 (unused by the telephone and radio records)
    // Both styles are written unchanged as float parameter values.
    int delayStyle;
    int reverbStyle;
    float saturationTone;
};

// Base record b serves chain b and its variant, chain b + 15. Records 13 and 14 are the telephone
// and radio records: their EQ gains come from the fixed rows below instead of eq.
inline constexpr std::array<ChainRecord, 15> kBaseRecords{{
    {85, -20, 2.4f, 0.5f, 4, 1.4f, 18, 360, 18, 8, 7, 55, 18500, {0, 0, 0.5f, 1, 0}, 1, 0, -1.5f},
    {95, -22, 3.2f, 1.5f, 5, 3.2f, 34, 520, 42, 22, 12, 45, 14500, {-1.5f, 0.5f, -0.5f, 0, -2}, 3, 1, -2},
    {100, -17, 4.8f, 2.5f, 6, 2.2f, 25, 95, 8, 5, 2, 65, 12500, {1.5f, 1, -1, -0.5f, -2.5f}, 8, 1, -1.5f},
    {110, -23, 3.8f, 1.5f, 7, 2.6f, 30, 410, 38, 24, 16, 70, 12500, {0.5f, 1.5f, -1, -1.5f, -3}, 1, 0, -1},
    {75, -21, 2.6f, 1, 3, 1.8f, 20, 620, 28, 14, 28, 40, 11500, {1, 0, 0.5f, -0.5f, -2}, 2, 2, -1},
    {115, -25, 5.5f, 3, 8, 4.5f, 48, 260, 24, 20, 5, 95, 13000, {1.5f, -0.5f, 0, -0.5f, -2}, 1, 0, -0.5f},
    {105, -22, 3.5f, 2, 6, 2.7f, 32, 135, 16, 26, 8, 75, 13500, {0.5f, 0.5f, -0.5f, 0, -2}, 1, 1, -1},
    {80, -19, 2.8f, 1, 4, 2, 24, 300, 22, 10, 7, 35, 14500, {-0.5f, 0, 0, 0.5f, -1.5f}, 1, 1, -0.5f},
    {90, -24, 5.8f, 2, 5, 1.6f, 16, 70, 5, 3, 0, 50, 12000, {0, 1, 0, -0.5f, -3}, 0, 1, -1.5f},
    {80, -20, 2.1f, 1, 3, 1.2f, 14, 540, 32, 14, 24, 60, 12500, {0.5f, 0, 0.5f, -0.5f, -2}, 3, 2, -1.5f},
    {75, -22, 2.5f, 1, 3, 1.5f, 18, 680, 48, 24, 34, 45, 13000, {0.5f, -0.5f, 1, 0, -1.5f}, 0, 0, -2},
    {130, -27, 6.5f, 3.5f, 9, 8, 62, 190, 12, 12, 3, 130, 11000, {0, -1, 0.5f, 0.5f, -1}, 8, 0, -2},
    {300, -22, 4, 2, 6, 2, 20, 240, 10, 0, 0, 280, 3600, {}, 8, 0, 0},
    {180, -23, 4.2f, 2, 7, 4.5f, 32, 110, 8, 3, 0, 320, 4200, {}, 8, 6, -1},
    {95, -19, 3, 1, 5, 2.4f, 28, 50, 5, 36, 16, 60, 14000, {0, 0.5f, 1, 0, -1}, 1, 1, -1},
}};

// Genre record k serves chain 32 + k.
inline constexpr std::array<ChainRecord, 7> kGenreRecords{{
    {85, -20, 2.4f, 0.5f, 4, 1.4f, 18, 504, 18, 12.5f, 7, 45, 18500, {0.5f, 0, 1, 1.5f, -1}, 1, 0, -3.1f},
    {75, -19, 2.8f, 1, 4, 1.2f, 16, 130, 14, 5, 9, 55, 16500, {0, 0.5f, 1.2f, 1.8f, -0.5f}, 1, 0, -1.5f},
    {80, -22, 3.1f, 1.2f, 5, 2, 23, 480, 35, 15, 22, 55, 15000, {0.5f, 0.5f, 0, 1, -1.5f}, 3, 2, -2},
    {75, -21, 2.6f, 1, 4, 1.8f, 20, 390, 28, 12, 18, 50, 16000, {0, 0, 0.5f, 1, -1}, 1, 0, -1.5f},
    {75, -21, 2.7f, 1, 5, 1.6f, 18, 260, 18, 9, 19, 48, 15000, {0, 0.5f, 0.5f, 1.3f, -0.8f}, 2, 2, -1.5f},
    {65, -20, 2.4f, 0.8f, 3, 1.3f, 14, 620, 38, 12, 26, 40, 14000, {1, 0, 0, -0.5f, -1.5f}, 1, 1, -1},
    {85, -22, 2.9f, 1.2f, 5, 1.8f, 20, 330, 24, 11, 15, 60, 16500, {0, 0, 0.8f, 1, -1}, 1, 0, -1},
}};

using BandRow = std::array<float, 5>;
// Band 1..5 centres for every chain except 31 and the telephone and radio ones; these chains write
// a Q of 1.
inline constexpr BandRow kNormalEqFrequencies{120, 350, 1000, 3500, 10000};
// Used with a Q of 0.85 and the telephone or radio gain row, chosen by base record 13 or 14.
inline constexpr BandRow kTelephoneRadioEqFrequencies{160, 400, 1000, 2800, 7000};
inline constexpr BandRow kTelephoneEqGains{-4, -1.5f, 2, -1, -6};
inline constexpr BandRow kRadioEqGains{-3, -1, 1.5f, -1, -4.5f};
// Added to variant gains after scaling by 1 + 0.35 × (b mod 3): for chain 19 (b 4) the factor is
// 1.35, so band 1 gains 0.675.
inline constexpr BandRow kVariantShape{0.5f, -0.65f, -0.35f, 0.7f, -0.35f};
// Chain 31 takes these, kDeepEqGains and kDeepEqQ in place of anything from its record.
inline constexpr BandRow kDeepEqFrequencies{90, 280, 900, 3200, 9000}; // chain 31
inline constexpr BandRow kDeepEqGains{-3, -1.5f, 0.5f, 2.5f, -1.5f};
inline constexpr BandRow kDeepEqQ{0.8f, 1.25f, 1.25f, 1.25f, 0.8f};
// Replaces the record's gains outright, skipping the band 4 and 5 caps.
inline constexpr BandRow kDeepCleanupEqGains{-2, -1, 0, 0.5f, -2}; // chain 32

} // namespace nuvela::chains
