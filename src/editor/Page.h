#pragma once

#include "ui/scene/BackgroundScene.h"

#include <array>
#include <optional>

namespace nuvela::editor
{

// The editor's pages, by the numbers they have always had (there is no page 1).
enum class Page
{
    effects = 0,
    eq = 2,
    limiter = 3,
    harmonics = 4,
    intelligence = 5,
    analyser = 6,
    master = 7
};

// What the window does for a page: its tab (text, x and width in design
// units), the scene's backdrop and footer between which the page sits, and
// how much of the window each refresh tick repaints.
struct PageSpec
{
    Page page;
    const char* tab;
    int tabX;
    int tabWidth;
    ui::PageBackdrop backdrop;
    float footerTop;          // design units
    bool repaintsWholeWindow; // live drawings below the header; else only the header band
    bool violetTab;           // lit in the intelligence pages' violet, not the palette's
};

// In tab order, left to right.
inline constexpr std::array<PageSpec, 7> kPages{{
    {Page::effects, "EFECTOS", 215, 75, ui::PageBackdrop::plain, 694.0f, false, false},
    {Page::eq, "ECUALIZADOR", 295, 88, ui::PageBackdrop::plain, 694.0f, false, false},
    {Page::limiter, "LIMITADOR", 388, 80, ui::PageBackdrop::plain, 660.0f, false, false},
    {Page::harmonics, "ARMONICOS", 473, 88, ui::PageBackdrop::harmonics, 664.0f, true, false},
    {Page::intelligence, "INTELIGENCIA", 566, 96, ui::PageBackdrop::intelligence, 694.0f, true, true},
    {Page::analyser, "ANALIZADOR", 667, 82, ui::PageBackdrop::plain, 680.0f, true, false},
    {Page::master, "MASTER", 754, 90, ui::PageBackdrop::master, 650.0f, true, false},
}};

constexpr int pageNumber(Page page) noexcept
{
    return static_cast<int>(page);
}

// The page's row in kPages (its tab's place).
constexpr size_t pageIndex(Page page) noexcept
{
    for (size_t i = 0; i < kPages.size(); ++i)
        if (kPages[i].page == page)
            return i;
    return 0;
}

constexpr const PageSpec& pageSpec(Page page) noexcept
{
    return kPages[pageIndex(page)];
}

// The page with this number, if there is one.
constexpr std::optional<Page> pageFromNumber(int number) noexcept
{
    for (const auto& spec : kPages)
        if (pageNumber(spec.page) == number)
            return spec.page;
    return std::nullopt;
}

} // namespace nuvela::editor
