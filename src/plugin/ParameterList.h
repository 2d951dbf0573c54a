#pragma once

// Every host parameter, in creation order (the order hosts list them in).
// Each identifier is written here once; the enum and the table are generated
// from this list.
//
//   FLOAT (id, host name, min, max, step, skew, default, unit label)
//   BOOL  (id, host name, default)
//   CHOICE(id, host name, choice list, default index)
//   INT   (id, host name, min, max, default)
#define NUVELA_PARAMETERS(FLOAT, BOOL, CHOICE, INT)                                                          \
    INT(uiThemeIndex, "Interface Theme", 0, 8, 0)                                                            \
    INT(uiAnimationIndex, "Interface Animation", 0, 9, 0)                                                    \
    BOOL(masterPowerOn, "Plugin Power", true)                                                                \
    CHOICE(outputChannelMode, "Output Channel Mode", kOutputChannelModes, 0)                                 \
    BOOL(masterColorOn, "Nuvela Master On", false)                                                           \
    BOOL(soloMasterOn, "Solo Master On", false)                                                              \
    FLOAT(masterColorLow, "Nuvela Master Low", -9, 9, 0.1f, 1, 1, "dB")                                      \
    FLOAT(masterColorMid, "Nuvela Master Mid", -9, 9, 0.1f, 1, 0.5f, "dB")                                   \
    FLOAT(masterColorHigh, "Nuvela Master High", -9, 9, 0.1f, 1, 0.8f, "dB")                                 \
    FLOAT(masterColorHarmonics, "Nuvela Master Harmonics", 0, 100, 0.1f, 1, 30, "%")                         \
    FLOAT(masterColorMix, "Nuvela Master Mix", 0, 100, 0.1f, 1, 50, "%")                                     \
    FLOAT(outputGain, "Output", -24, 12, 0.01f, 1, 0, "dB")                                                  \
    BOOL(exciterOn, "Harmonic Exciter On", false)                                                            \
    FLOAT(exciterAmount, "Harmonic Amount", 0, 100, 0.1f, 1, 22, "%")                                        \
    FLOAT(exciterTone, "Harmonic Tone", 1500, 12000, 10, 1, 7600, "Hz")                                      \
    FLOAT(exciterMix, "Harmonic Mix", 0, 100, 0.1f, 1, 28, "%")                                              \
    CHOICE(exciterStyle, "Harmonic Character", kExciterStyles, 0)                                            \
    BOOL(smartReverbOn, "Smart Reverb On", false)                                                            \
    BOOL(smartDelayOn, "Smart Delay On", false)                                                              \
    BOOL(voiceCharacterOn, "Voice Character On", false)                                                      \
    FLOAT(voiceWarmth, "Voice Warmth", -12, 12, 0.1f, 1, 0, "dB")                                            \
    FLOAT(voicePresence, "Voice Presence", -12, 12, 0.1f, 1, 0, "dB")                                        \
    FLOAT(voiceAir, "Voice Air", -12, 12, 0.1f, 1, 0, "dB")                                                  \
    BOOL(smartSOn, "Smart S Control On", false)                                                              \
    FLOAT(smartSAmount, "Smart S Amount", 0, 18, 0.1f, 1, 6, "dB")                                           \
    FLOAT(smartSSensitivity, "Smart S Sensitivity", 0.002f, 0.08f, 0.001f, 1, 0.018f, "")                    \
    FLOAT(smartSFocus, "Smart S Focus", 3500, 11000, 10, 1, 6500, "Hz")                                      \
    BOOL(phraseLevelOn, "Phrase Level On", false)                                                            \
    FLOAT(phraseTarget, "Phrase Target", -30, -10, 0.1f, 1, -19, "dBFS")                                     \
    FLOAT(phraseMaxGain, "Phrase Max Gain", 0, 18, 0.1f, 1, 9, "dB")                                         \
    FLOAT(phraseSpeed, "Phrase Level Speed", 80, 1200, 1, 1, 420, "ms")                                      \
    BOOL(consonantOn, "Consonant Control On", false)                                                         \
    FLOAT(consonantAmount, "Consonant Control", 0, 100, 0.1f, 1, 35, "%")                                    \
    FLOAT(consonantSensitivity, "Consonant Sensitivity", -48, -12, 0.1f, 1, -30, "dBFS")                     \
    FLOAT(consonantFocus, "Consonant Focus", 2500, 9000, 10, 1, 5200, "Hz")                                  \
    BOOL(highPassOn, "High Pass On", false)                                                                  \
    FLOAT(highPassFreq, "High Pass Frequency", 40, 250, 1, 1, 80, "Hz")                                      \
    FLOAT(highPassGain, "Cleanup Gain", -12, 12, 0.1f, 1, 0, "dB")                                           \
    BOOL(compressorOn, "Compressor On", false)                                                               \
    FLOAT(compressorThreshold, "Compressor Threshold", -36, 0, 0.1f, 1, -18, "dB")                           \
    FLOAT(compressorRatio, "Compressor Ratio", 1, 12, 0.1f, 1, 3, ":1")                                      \
    FLOAT(compressorMakeup, "Compressor Makeup", 0, 18, 0.1f, 1, 0, "dB")                                    \
    BOOL(deEsserOn, "De-Esser On", false)                                                                    \
    FLOAT(deEsserAmount, "De-Esser Amount", 0, 18, 0.1f, 1, 6, "dB")                                         \
    FLOAT(deEsserFreq, "De-Esser Frequency", 2000, 12000, 10, 1, 6000, "Hz")                                 \
    FLOAT(deEsserThreshold, "De-Esser Sensitivity", 0.005f, 0.08f, 0.001f, 1, 0.025f, "")                    \
    FLOAT(deEsserRange, "De-Esser Range", 500, 6000, 50, 1, 2500, "Hz")                                      \
    BOOL(saturationOn, "Saturation On", false)                                                               \
    FLOAT(saturationDrive, "Saturation Drive", 1, 12, 0.01f, 1, 2.5f, "x")                                   \
    FLOAT(saturationTone, "Saturation Tone", -12, 12, 0.1f, 1, 0, "dB")                                      \
    FLOAT(saturationMix, "Saturation Mix", 0, 100, 0.1f, 1, 35, "%")                                         \
    BOOL(delayOn, "Delay On", false)                                                                         \
    FLOAT(delayTime, "Delay Time", 50, 1000, 1, 1, 350, "ms")                                                \
    FLOAT(delayFeedback, "Delay Feedback", 0, 85, 0.1f, 1, 30, "%")                                          \
    FLOAT(delayMix, "Delay Mix", 0, 100, 0.1f, 1, 20, "%")                                                   \
    CHOICE(delayStyle, "Delay Style", kSpaceStyles, 1)                                                       \
    CHOICE(delayMode, "Delay Stereo Mode", kSpaceModes, 0)                                                   \
    FLOAT(delayDuck, "Delay Ducking", 0, 100, 0.1f, 1, 55, "%")                                              \
    FLOAT(delayCeiling, "Delay Wet Ceiling", -24, 0, 0.1f, 1, -6, "dB")                                      \
    FLOAT(delayTail, "Delay Tail Release", 50, 2500, 1, 1, 650, "ms")                                        \
    BOOL(delayDuckOn, "Delay Ducking Enabled", false)                                                        \
    BOOL(delayWetLimiterOn, "Delay Wet Limiter Enabled", false)                                              \
    BOOL(reverbOn, "Reverb On", false)                                                                       \
    FLOAT(reverbMix, "Reverb Mix", 0, 100, 0.1f, 1, 10, "%")                                                 \
    FLOAT(reverbSize, "Reverb Size", 0.1f, 0.95f, 0.01f, 1, 0.52f, "")                                       \
    FLOAT(reverbDecay, "Reverb Decay", 0.2f, 8, 0.1f, 1, 2.8f, "s")                                          \
    CHOICE(reverbStyle, "Reverb Style", kSpaceStyles, 0)                                                     \
    CHOICE(reverbMode, "Reverb Stereo Mode", kSpaceModes, 0)                                                 \
    FLOAT(reverbDuck, "Reverb Ducking", 0, 100, 0.1f, 1, 60, "%")                                            \
    FLOAT(reverbCeiling, "Reverb Wet Ceiling", -24, 0, 0.1f, 1, -6, "dB")                                    \
    FLOAT(reverbTail, "Reverb Tail Release", 50, 4000, 1, 1, 900, "ms")                                      \
    BOOL(reverbDuckOn, "Reverb Ducking Enabled", false)                                                      \
    BOOL(reverbWetLimiterOn, "Reverb Wet Limiter Enabled", false)                                            \
    BOOL(multibandLimiterOn, "Multiband Limiter On", false)                                                  \
    FLOAT(limiterLow, "Limiter Low Threshold", -24, 0, 0.1f, 1, -3, "dB")                                    \
    FLOAT(limiterMid, "Limiter Mid Threshold", -24, 0, 0.1f, 1, -2, "dB")                                    \
    FLOAT(limiterHigh, "Limiter High Threshold", -24, 0, 0.1f, 1, -2, "dB")                                  \
    FLOAT(limiterMasterCeiling, "Limiter Global Ceiling", -24, 0, 0.1f, 1, -1, "dB")                         \
    BOOL(limiterGlobalOn, "Limiter Global Full Band", true)                                                  \
    FLOAT(limiterXoverLow, "Limiter Low Crossover", 80, 600, 1, 1, 180, "Hz")                                \
    FLOAT(limiterXoverHigh, "Limiter High Crossover", 600, 8000, 1, 1, 3200, "Hz")                           \
    FLOAT(limiterRelease, "Limiter Release", 20, 500, 1, 1, 110, "ms")                                       \
    BOOL(masterEQOn, "Master EQ On", true)                                                                   \
    BOOL(dynamicEQOn, "Dynamic EQ On", false)                                                                \
    FLOAT(dynamicEQThreshold, "Dynamic EQ Threshold", -60, 0, 0.1f, 1, -24, "dB")                            \
    FLOAT(dynamicEQRange, "Dynamic EQ Range", 0, 12, 0.1f, 1, 4, "dB")                                       \
    NUVELA_EQ_BAND(FLOAT, BOOL, 1, "EQ Low", true, 120)                                                      \
    NUVELA_EQ_BAND(FLOAT, BOOL, 2, "EQ Low Mid", true, 350)                                                  \
    NUVELA_EQ_BAND(FLOAT, BOOL, 3, "EQ Mid", true, 1000)                                                     \
    NUVELA_EQ_BAND(FLOAT, BOOL, 4, "EQ High Mid", true, 3500)                                                \
    NUVELA_EQ_BAND(FLOAT, BOOL, 5, "EQ Air", true, 10000)                                                    \
    NUVELA_EQ_BAND(FLOAT, BOOL, 6, "EQ 6", false, 180)                                                       \
    NUVELA_EQ_BAND(FLOAT, BOOL, 7, "EQ 7", false, 700)                                                       \
    NUVELA_EQ_BAND(FLOAT, BOOL, 8, "EQ 8", false, 1800)                                                      \
    NUVELA_EQ_BAND(FLOAT, BOOL, 9, "EQ 9", false, 6000)                                                      \
    NUVELA_EQ_BAND(FLOAT, BOOL, 10, "EQ 10", false, 14000)                                                   \
    NUVELA_MODULE_CUTS(FLOAT, HighPass, "Cleanup")                                                           \
    NUVELA_MODULE_CUTS(FLOAT, Compressor, "Compressor")                                                      \
    NUVELA_MODULE_CUTS(FLOAT, DeEsser, "De-Esser")                                                           \
    NUVELA_MODULE_CUTS(FLOAT, Saturation, "Saturation")                                                      \
    NUVELA_MODULE_CUTS(FLOAT, Delay, "Delay")                                                                \
    NUVELA_MODULE_CUTS(FLOAT, Reverb, "Reverb")

// One EQ band: switch, frequency (skewed so the low frequencies get most of the travel), gain, Q.
#define NUVELA_EQ_BAND(FLOAT, BOOL, n, bandName, onByDefault, defaultHz)                                     \
    BOOL(eqBand##n##On, bandName " On", onByDefault)                                                         \
    FLOAT(eqBand##n##Freq, bandName " Frequency", 30, 18000, 1, 0.35f, defaultHz, "Hz")                      \
    FLOAT(eqBand##n##Gain, bandName " Gain", -15, 15, 0.1f, 1, 0, "dB")                                      \
    FLOAT(eqBand##n##Q, bandName " Q", 0.3f, 5, 0.01f, 1, 1, "Q")

// The low and high cut that follow one of the six front modules.
#define NUVELA_MODULE_CUTS(FLOAT, module, hostPrefix)                                                        \
    FLOAT(eq##module##Low, hostPrefix " EQ Low Cut", 20, 800, 1, 1, 20, "Hz")                                \
    FLOAT(eq##module##High, hostPrefix " EQ High Cut", 1000, 20000, 10, 1, 20000, "Hz")
