// The renderer's --report picture, made by the built renderer as a user runs it.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
// Runs the command through the shell and returns the status std::system gives, so 0 means the
// command succeeded.
int run(const juce::String& command)
{
    return std::system(command.toRawUTF8());
}
} // namespace

TEST(RenderReport, ItsPixelsFollowTheTakeWhereTheLevelIsDrawn)
{
    // A fresh temporary path is made into a folder. It holds the quiet copy, the two reports and
    // the render output, which is never looked at.
    const auto folder = juce::File::createTempFile("nuvela-report");
    folder.createDirectory();
    const auto demo = juce::File(NUVELA_DEMO_VOICE).getFullPathName();
    const auto quiet = folder.getChildFile("quiet.wav").getFullPathName();
    // Scaling the demo voice by 0.03 gives a take about 30 dB quieter (20 × log10 0.03 ≈ −30.5).
    ASSERT_EQ(run("sox '" + demo + "' '" + quiet + "' vol 0.03"), 0);

    juce::Image images[2];
    const juce::String takes[2] = {demo, quiet};
    for (int k = 0; k < 2; ++k)
    {
        const auto png = folder.getChildFile("report" + juce::String(k) + ".png");
        ASSERT_EQ(run("'" NUVELA_RENDER "' '" + takes[k] + "' '" +
                      folder.getChildFile("out.wav").getFullPathName() + "' --report '" +
                      png.getFullPathName() + "' > /dev/null"),
                  0);
        images[k] = juce::ImageFileFormat::loadFrom(png);
        ASSERT_TRUE(images[k].isValid());
        EXPECT_EQ(images[k].getWidth(), 800);
    }

    // The "NIVEL" bar of the meters: a 30 dB quieter take fills less of it.
    int differing = 0;
    // The band is 132 columns by 5 rows, 660 pixels. A pixel counts when its red, green and blue
    // differences add up to more than 60 (for example 40 + 25 + 0 = 65), and more than 100 pixels
    // must count.
    for (int x = 28; x < 160; ++x)
        for (int y = 83; y < 88; ++y)
        {
            const auto a = images[0].getPixelAt(x, y), b = images[1].getPixelAt(x, y);
            differing += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                             std::abs(a.getBlue() - b.getBlue()) >
                         60;
        }
    EXPECT_GT(differing, 100);
    folder.deleteRecursively();
}
