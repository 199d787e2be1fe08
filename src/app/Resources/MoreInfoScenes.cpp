/*
 * Builds two fixed-size windows of explanatory text, each a heading over a wrapping label laid out
 * with `FormLayout`. Both scenes go through `prepareTextScene`, which only installs a view
 * builder; the views are made when the controller loads its view.
 */
#include "app/Resources/MoreInfoScenes.h"

#include <memory>
#include <string>

#include "app/Resources/FormLayout.h"
#include "app/ViewControllers/MoreInfoViewController.h"
#include "kit/appkit/TextField.h"

namespace zentrel {
namespace {

constexpr double headingFontSize = 15;

constexpr const char* visualizerHeading = "The visualizers";
constexpr const char* visualizerText =
    "Zentrel draws one of three visualizers over the dock from the sound it hears:\n\n"
    "• Amplitude: one bar along the dock whose length follows how loud the sound is.\n"
    "• Fourier: 64 bars side by side, one for each band of the sound's frequencies, from the lowest "
    "to the highest.\n"
    "• Tone: a bar that moves along the dock with the pitch of the sound, from 20 Hz at one end to "
    "1400 Hz at the other, and grows with its loudness.\n\n"
    "With \"Keep it moving while no music plays\" turned off, the visualizer rests while the player is "
    "paused.";

constexpr const char* soundInputHeading = "The sound input";
constexpr const char* soundInputText =
    "Zentrel listens to the default sound input of your session: the default source of PulseAudio "
    "(PipeWire offers the same). It only measures the sound to draw the visualizer; nothing is "
    "recorded or sent anywhere.\n\n"
    "For the visualizer to follow the music you play rather than a microphone, make the monitor of your "
    "speakers or headphones the default input, in your desktop's sound settings or with a mixer such as "
    "pavucontrol (\"Input Devices\", \"Monitor of …\").\n\n"
    "With \"Always listen to the input named “Built-in Microphone”\" turned on, Zentrel makes a source of "
    "that name the default input whenever it finds one.";

void prepareTextScene(MoreInfoViewController& controller, const char* heading, const char* text) {
  // The lambda keeps only the two pointers. They point at string literals, which live for the
  // whole program, so they are still valid when the view loads later.
  controller.setViewBuilder([heading, text](kit::ViewController&) {
    // The root gets its size first, because `FormLayout` measures rows from the container's top
    // and width.
    auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, moreInfoWindowWidth, moreInfoWindowHeight));
    FormLayout form(*root);
    auto title = kit::TextField::labelWithString(heading);
    title->setFont(kit::Font::systemFontOfSize(headingFontSize, kit::FontWeight::Semibold));
    // The heading spans from margin to margin: `widthFrom(0)` is the window width less 2*20.
    form.row({{title, form.widthFrom(0)}});
    // The space left below the heading down to the bottom margin. The text starts 20 + 24 + 6 = 50
    // points from the top and, being the window height less 70, ends 20 points above the bottom.
    const double textHeight = moreInfoWindowHeight - 2 * FormLayout::margin - FormLayout::rowHeight - FormLayout::rowSpacing;
    form.row({{kit::TextField::wrappingLabelWithString(text), form.widthFrom(0)}}, 0, textHeight);
    return root;
  });
}

}  // namespace

void prepareVisualizerMoreInfoScene(MoreInfoViewController& controller) {
  prepareTextScene(controller, visualizerHeading, visualizerText);
}

void prepareSoundInputMoreInfoScene(MoreInfoViewController& controller) {
  prepareTextScene(controller, soundInputHeading, soundInputText);
}

}  // namespace zentrel
