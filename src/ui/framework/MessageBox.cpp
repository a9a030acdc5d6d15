/*
 * Runs the small modal screens: a message box that yields one answer, a waiting box with counting
 * dots, and a spinner. In a message box, button clicks and the cancel action meet in Answer, which
 * accepts the first and drops the rest. If the UI controller has this box on record, the closing
 * is left to the controller; otherwise the box raises its event and removes itself. The waiting
 * box and the spinner take no answer and simply advance on game time in OnFrame.
 */
#include "ui/framework/MessageBox.h"

#include "ui/framework/Extensions.h"
#include "ui/framework/UIControllerBase.h"

#include "localization/LocalizedComponents.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <atomic>

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

MessageBoxId MessageBoxId::New() {
    // The atomic counter gives each caller a different low half even when boxes are made on
    // several threads.
    static std::atomic<std::uint64_t> next{1};
    // The high half marks ids of this kind; the low half counts.
    return {0x42524b4d53474258ull, next++};
}

// --- MessageBox

MessageBox::MessageBox() {
    _hasCaption = true;
    _neverDestroyAfterHide = false;
}

void MessageBox::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    _messageBoxID = MessageBoxId::New();
    if (!contentLabel) Engine::Log::Error("Message: missing content component assignment...");
    auto bars = GetNode().GetComponentsInChildren<SubmitCancelPanel>(true);
    submitPanel = bars.empty() ? nullptr : bars.front()->GetHandle<SubmitCancelPanel>();
    // Remembered before any device change alters the bar, because HandleInputDeviceChanged returns
    // to this state for a gamepad.
    wasSubmitPanelActiveAtStart = !bars.empty() && bars.front()->GetNode().ActiveSelf();
    // SetMessageType colours the caption with tags, which would show as plain characters without
    // rich text.
    if (EUI::Text* title = Caption()) title->SetRichText(true);
    _messageType = MessageType::Info;
    _neverDestroyAfterHide = false;
    SetMessageType(MessageType::Info);
    if (UIControllerBase* controller = UIControllerBase::InstanceOrNull()) controller->ApplyHudScaleTo(*this);
}

void MessageBox::OnStarted() {
    ScreenHandler::OnStarted();
    // The subscription covers all buttons found under the box, including those of the bar, and
    // HandleButtonClicked sorts them into Ok and Cancel.
    for (auto* button : GetNode().GetComponentsInChildren<EUI::Button>(true)) {
        button->Clicked.Add(this, 0, [this](EUI::Button& btn) { HandleButtonClicked(btn); });
    }
}

void MessageBox::SetContent(std::string_view content) {
    // A text of the tables arrives shaped and in drawing order: the label must know it.
    if (EUI::Text* label = contentLabel.Get()) Localization::SetLocalizedText(*label, std::string(content));
}

namespace {

void SetButtonText(EUI::Button* button, EUI::Button* glyph, std::string_view text) {
    if (button) {
        if (text.empty()) {
            button->GetNode().SetActive(false);
        } else {
            if (auto* label = button->GetNode().GetComponent<EUI::Text>())
                Localization::SetLocalizedText(*label, std::string(text));
            button->GetNode().SetActive(true);
        }
    }
    // The glyph is handled apart from the button, so it is hidden even when the box has no such
    // button. A text that is not empty leaves the glyph as it is.
    if (text.empty() && glyph) glyph->GetNode().SetActive(false);
}

}  // namespace

void MessageBox::SetOkButtonText(std::string_view text) {
    SetButtonText(okButton.Get(), SubmitGlyph.Get(), text);
}

void MessageBox::SetCancelButtonText(std::string_view text) {
    SetButtonText(cancelButton.Get(), CancelGlyph.Get(), text);
}

void MessageBox::SetMessageType(MessageType newType) {
    if (newType == MessageType::Error || newType == MessageType::Warning) {
        if (EUI::Text* title = Caption()) {
            std::string_view color = newType == MessageType::Error ? UIColors::SoftRed : UIColors::Yellow;
            // The colour becomes part of the text, so the caption must be set first. An Error
            // caption "Oops" turns into "<color=#CE0300>Oops</color>".
            title->SetText(UIColors::Colorize(title->GetText(), color));
        }
    }
    _messageType = newType;
}

bool MessageBox::IsCancelButton(const EUI::Button& btn) const {
    // Unassigned handles give null, which never equals the address of a real button.
    if (&btn == cancelButton.Get() || &btn == CancelGlyph.Get()) return true;
    // The bar's cancel button answers as the cancel button does.
    SubmitCancelPanel* bar = submitPanel.Get();
    if (!bar) return false;
    Node* cancelNode = bar->CancelNode();
    // When the bar names no cancel node, its second child is taken as the cancel side.
    if (!cancelNode && bar->GetNode().ChildCount() >= 2) cancelNode = bar->GetNode().Child(1);
    const Node& at = btn.GetNode();
    // The button may sit deeper than the cancel node itself, so descendants count as well.
    return cancelNode && (&at == cancelNode || at.IsDescendantOf(cancelNode));
}

void MessageBox::HandleButtonClicked(EUI::Button& btn) {
    Answer(IsCancelButton(btn) ? MessageBoxEvent::Cancel : MessageBoxEvent::Ok);
}

void MessageBox::Answer(MessageBoxEvent event) {
    // A click and the bar's action can both reach the box in one frame: the first answer counts.
    if (mAnswered) return;
    // Set before anything is raised, so a handler that leads back here cannot produce a second
    // answer. IsOpen is false from this point on.
    mAnswered = true;
    UIControllerBase* controller = UIControllerBase::InstanceOrNull();
    // For the recorded box the controller is given the event and does the closing; raising it here
    // as well is skipped by the return.
    if (controller && controller->RecordedMessageBox() == this) {
        controller->CloseMessageBox(event);
        return;
    }
    OnMessageBoxEvent.Raise(*this, event, true);
    HideAndDestroy(0);
}

void MessageBox::OnCancel(EUI::UIEvent& evt) {
    ScreenHandler::OnCancel(evt);
    // The base class sees the event first; if it is marked used by then, the box stays unanswered.
    if (evt.used) return;
    Answer(MessageBoxEvent::Cancel);
}

void MessageBox::HandleInputDeviceChanged(InputDevice newDevice) {
    if (!handleInputDeviceChanges) return;
    SubmitCancelPanel* bar = submitPanel.Get();
    if (!bar) return;
    switch (newDevice) {
        case InputDevice::MouseKeyboard:
        case InputDevice::Touch:
            bar->SetHideAtStart(true);
            bar->SetIsVisible(false);
            break;
        case InputDevice::GamePad:
            // For a gamepad the bar goes back to how the template had it: a bar that was inactive
            // at creation stays hidden.
            if (!wasSubmitPanelActiveAtStart) bar->SetHideAtStart(true);
            bar->SetIsVisible(wasSubmitPanelActiveAtStart);
            break;
        case InputDevice::None:
            break;
    }
}

bool MessageBox::IsOpen() const {
    return !IsDestroyed() && !mAnswered && IsVisible();
}

// --- WaitingBox

void WaitingBox::OnCreated() {
    MarkCaptioned();
    ScreenHandler::OnCreated();
    _messageBoxID = MessageBoxId::New();
    if (!contentLabel) Engine::Log::Error("Message: missing content component assignment...");
    if (EUI::Text* title = Caption()) title->SetRichText(true);
}

void WaitingBox::SetContent(std::string_view content) {
    contentText = std::string(content);
    // Shown without dots until the next animated frame adds the current count; the counter itself
    // is not restarted.
    if (EUI::Text* label = contentLabel.Get()) label->SetText(contentText);
}

void WaitingBox::OnFrame() {
    if (!hasAnimation) return;
    msgBoxDotTime += GetEngine().GetTime().Delta();
    if (msgBoxDotTime > frequency) {
        // With dotMax 4 the count runs 0, 1, 2, 3, 4 and back to 0, which is five steps, or a
        // little over 1.25 s at a frequency of 0.25.
        msgBosDotCounter = msgBosDotCounter + 1 > dotMax ? 0 : msgBosDotCounter + 1;
        // Time beyond the threshold is dropped, so a long frame adds one dot at most.
        msgBoxDotTime = 0;
    }
    if (EUI::Text* label = contentLabel.Get())
        label->SetText(contentText +
                       std::string(static_cast<std::size_t>(std::max(msgBosDotCounter, 0)), '.'));
}

// --- BusyIndicator

void BusyIndicator::OnStarted() {
    PanelHandlerBase::OnStarted();
    // Without a child the handle stays empty and OnFrame turns nothing.
    if (Node* first = GetNode().Child(0)) rectTransform = first->GetHandle();
}

void BusyIndicator::OnFrame() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: 200 degrees a
    // second over 0.02 s is 4 degrees.
    if (Node* spinner = rectTransform.Get())
        spinner->SetLocalRotation(spinner->LocalRotation() - rotateSpeed * GetEngine().GetTime().Delta());
}

// --- MessageBoxDebugger

void MessageBoxDebugger::OnCreated() {
    Engine::Log::Info("MessageBoxDebugger: release build detected, self destroy ...");
    // Passes the component and not its node, unlike the duplicate check in GameCursor, which
    // destroys the whole node.
    GetEngine().Destroy(this);
}

}  // namespace Brakk::Game::UI
