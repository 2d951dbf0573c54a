/*
 * Produces the parameter table and the suggestions for mistyped ids, both from the static
 * parameter specs. writeParameterList prints each spec as a tab-separated row with numbers trimmed
 * of trailing zeros. closestParameterIds ranks every id by case-insensitive edit distance to the
 * given one and returns the nearest few.
 */
#include "ParameterListing.h"

#include "plugin/Parameters.h"

#include <algorithm>
#include <vector>

namespace nuvela::render
{
namespace
{
juce::String text(std::string_view s)
{
    return juce::String::fromUTF8(s.data(), int(s.size()));
}

juce::String number(float v)
{
    // Shortest text that reads back as the same value, no trailing zeros.
    return juce::String(v, 6).trimCharactersAtEnd("0").trimCharactersAtEnd(".");
}

// Levenshtein distance kept in one rolling row: row[j] is the distance from the first i characters
// of a to the first j of b, and diagonal holds the previous row's row[j-1]; e.g. "gian" to "gain"
// is 2.
int editDistance(const juce::String& a, const juce::String& b)
{
    std::vector<int> row(size_t(b.length()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (int i = 1; i <= a.length(); ++i)
    {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.length(); ++j)
        {
            const int above = row[size_t(j)];
            const bool same = juce::CharacterFunctions::toLowerCase(a[i - 1]) ==
                              juce::CharacterFunctions::toLowerCase(b[j - 1]);
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}
} // namespace

void writeParameterList(std::ostream& out)
{
    out << "# id\tname\tmin\tmax\tstep\tdefault\tunit\tchoices\n";
    for (const auto& p : kParameterSpecs)
    {
        juce::StringArray choices;
        for (auto c : p.choices)
            choices.add(text(c));
        // Switches list off|on, in value order, replacing any choices the spec holds.
        if (p.kind == ParamKind::Bool)
            choices = {"off", "on"};
        out << text(p.id) << "\t" << text(p.name) << "\t" << number(p.min) << "\t" << number(p.max) << "\t"
            << number(p.step) << "\t" << number(p.defaultValue) << "\t" << text(p.label) << "\t"
            << choices.joinIntoString("|") << "\n";
    }
}

juce::StringArray closestParameterIds(const juce::String& id, int howMany)
{
    std::vector<std::pair<int, juce::String>> ranked;
    for (const auto& p : kParameterSpecs)
        ranked.emplace_back(editDistance(id, text(p.id)), text(p.id));
    // stable_sort keeps ids with equal distance in table order, so ties resolve the same way on
    // every run.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    juce::StringArray closest;
    for (int i = 0; i < howMany && i < int(ranked.size()); ++i)
        closest.add(ranked[size_t(i)].second);
    return closest;
}

} // namespace nuvela::render
