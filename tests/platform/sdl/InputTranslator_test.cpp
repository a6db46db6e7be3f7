/*
 * Feeds hand-built SDL events to the translator and reads the outcome from the input model it was
 * given. Keys, the mouse, touches, controller buttons and typed text go through Handle, while the
 * key and axis conversions are also tested directly as static functions. Positions depend on a
 * scale set beforehand: the pixel ratio for the mouse, the drawing size for fingers. EndFrame
 * separates the frames in which events arrive.
 */
#include "platform/sdl/InputTranslator.h"

#include <gtest/gtest.h>

namespace brixelo::platform {
namespace {

using rt::KeyCode;

// Only the scancode is filled in and the key symbol stays zero, so a translation that relied on
// the keyboard layout's symbol would find nothing.
SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.scancode = scancode;
    return event;
}

// Coordinates are window positions. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST(InputTranslatorTest, KeysMapByTheirPlaceOnTheKeyboard) {
    // SDL numbers the digit scancodes 1 to 9 and then 0, so zero needs a case of its own. Keypad
    // Enter shares the plain Enter key, and Caps Lock has no counterpart.
    const std::pair<SDL_Scancode, KeyCode> cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Digit1},
        {SDL_SCANCODE_9, KeyCode::Digit9},
        {SDL_SCANCODE_0, KeyCode::Digit0},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Enter},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::Unknown},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(InputTranslator::ToKeyCode(scancode), key) << SDL_GetScancodeName(scancode);
}

TEST(InputTranslatorTest, KeyEventsReachTheControllersNamedAxes) {
    rt::Input input;
    InputTranslator translator(input);
    translator.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    EXPECT_EQ(input.GetController().Axis(rt::controls::kMoveHorizontal), 1);
    // Closes the frame of the press, so that the release falls into a later one.
    input.EndFrame();
    translator.Handle(Key(SDL_KEYUP, SDL_SCANCODE_D));
    input.EndFrame();
    translator.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_G));
    EXPECT_EQ(input.GetController().Axis(rt::controls::kMoveHorizontal), 0);
    EXPECT_TRUE(input.GetController().Held(rt::controls::kFill));
}

TEST(InputTranslatorTest, TheMouseIsOneFingerInDrawingPixels) {
    rt::Input input;
    InputTranslator translator(input);
    // Two drawing pixels to each window unit turn the event's (100, 50) into (200, 100).
    translator.SetPixelRatio({2, 2});
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    const rt::Touch* finger = input.FindTouch(rt::Input::kMouseTouchId);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->position, (rt::Vec2{200, 100}));
    EXPECT_EQ(finger->phase, rt::TouchPhase::Began);
}

TEST(InputTranslatorTest, TouchesArriveOnceAndScaledToTheDrawingArea) {
    rt::Input input;
    InputTranslator translator(input);
    // With this size the finger at (0.5, 0.25) lands on 0.5 * 1000 = 500 and 0.25 * 500 = 125.
    translator.SetDrawingSize({1000, 500});
    translator.Handle(Finger(SDL_FINGERDOWN, 77, 0.5F, 0.25F));
    // SDL's mouse copy of the same touch is not a second finger.
    translator.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 125, SDL_TOUCH_MOUSEID));
    const auto touches = input.Touches();
    ASSERT_EQ(touches.size(), 1U);
    EXPECT_EQ(touches[0].position, (rt::Vec2{500, 125}));
    input.EndFrame();
    translator.Handle(Finger(SDL_FINGERMOTION, 77, 0.6F, 0.25F));
    // The finger moves and lifts within one frame. It must still be found until that frame ends,
    // at its last place: 0.6 * 1000 = 600.
    translator.Handle(Finger(SDL_FINGERUP, 77, 0.6F, 0.25F));
    const rt::Touch* moved = input.FindTouch(touches[0].id);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->position, (rt::Vec2{600, 125}));
}

TEST(InputTranslatorTest, ControllerAxesTurnIntoTheModelsRanges) {
    struct Case {
        rt::GamepadAxis axis;
        Sint16 raw;
        float value;
    };
    // The raw range is lopsided, -32768 to 32767, yet both ends must give a full 1 in size. SDL
    // counts stick Y downwards and the model upwards, so Y changes sign; triggers run from 0 to 1.
    const Case cases[] = {
        {rt::GamepadAxis::LeftX, 32767, 1},       {rt::GamepadAxis::LeftX, -32768, -1},
        {rt::GamepadAxis::LeftY, 32767, -1},      {rt::GamepadAxis::RightY, -32768, 1},
        {rt::GamepadAxis::LeftTrigger, 32767, 1}, {rt::GamepadAxis::RightTrigger, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InputTranslator::AxisValue(c.axis, c.raw), c.value) << static_cast<int>(c.axis);
}

TEST(InputTranslatorTest, ControllerButtonsFeedThePad) {
    rt::Input input;
    InputTranslator translator(input);
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    translator.Handle(press);
    EXPECT_TRUE(input.GamepadButtonHeld(rt::GamepadButton::North));
    EXPECT_TRUE(input.GetController().Held(rt::controls::kPick));
}

TEST(InputTranslatorTest, TypedTextIsForwarded) {
    rt::Input input;
    InputTranslator translator(input);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded and ends with a zero byte.
    SDL_strlcpy(text.text.text, "Zoë", sizeof(text.text.text));
    EXPECT_TRUE(translator.Handle(text));
    EXPECT_EQ(input.TypedText(), "Zoë");
}

} // namespace
} // namespace brixelo::platform
