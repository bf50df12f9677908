// The error box's text and the command labels' captions.
#include <gtest/gtest.h>

#include "CommandLabel.h"
#include "ErrorBox.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopAfterACharacterThatSortsAfterIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ungültiges Argument für Datumskodierung", "Ungültiges Argument für Datumskodierung."},
        {"Ende.", "Ende."},
        {"Frage?", "Frage?."},
        {"Zahl 1", "Zahl 1."},
        {"Klammer)", "Klammer)"},
        {"Strich-", "Strich-"},
        {"Schluss/", "Schluss/."},
        {"Grüße ü", "Grüße ü."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(quendrel::errorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(CommandLabel, PlainCaptionDropsTheAcceleratorMarks)
{
    TCommandLabel label;
    const std::pair<const char*, const char*> cases[] = {
        {"&Get it!", "Get it!"}, {"&Exit", "Exit"}, {"A && B", "A & B"}, {"end&", "end&"}, {"", ""}};
    for (const auto& [caption, plain] : cases) {
        label.setCaption(caption);
        EXPECT_EQ(label.plainCaption(), plain) << caption;
    }
}

}  // namespace
