#pragma once
// The three small screens that the UI controller makes from templates: the modal message box with a
// title, a text and up to two buttons, which reports the answer (or its forced closing) to its handler;
// the waiting box whose trailing dots count up; and the busy spinner.

#include "ui/framework/ScreenHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Brakk::Game::UI {

// Tells boxes apart for the life of the process.
struct MessageBoxId {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    static MessageBoxId New();
    bool operator==(const MessageBoxId&) const = default;
};

class MessageBox : public ScreenHandler, public Platform::Commons::IMessageBox {
  public:
    MessageBox();

    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("contentLabel", &MessageBox::contentLabel);
        f.Field("okButton", &MessageBox::okButton);
        f.Field("cancelButton", &MessageBox::cancelButton);
        f.Field("submitGlyph", &MessageBox::SubmitGlyph);
        f.Field("cancelGlyph", &MessageBox::CancelGlyph);
    }

    // The result handlers: the box, the event, whether the box closes with it.
    Engine::Event<MessageBox&, MessageBoxEvent, bool> OnMessageBoxEvent;

    void SetContent(std::string_view content);
    // An empty text hides the button (and its glyph); another shows it with that text.
    void SetOkButtonText(std::string_view text);
    void SetCancelButtonText(std::string_view text);
    // Warnings and errors colour the caption as it stands now; the type is kept in every case.
    void SetMessageType(MessageType newType);
    MessageType GetMessageType() const { return _messageType; }
    void SetMessageTypeProperty(MessageType value) {
        if (value != _messageType) SetMessageType(value);
    }
    const MessageBoxId& MessageBoxID() const { return _messageBoxID; }
    PanelHandlerBase* Owner() const { return mOwner.Get(); }
    void SetOwner(PanelHandlerBase* owner) {
        mOwner = owner ? owner->GetHandle<PanelHandlerBase>() : nullptr;
    }
    // The owner as the platform's callers give it: a panel, or nothing for anything else.
    void SetOwnerPanel(Engine::Component* panel) override {
        SetOwner(dynamic_cast<PanelHandlerBase*>(panel));
    }

    Engine::UI::Text* ContentLabel() const { return contentLabel.Get(); }
    Engine::UI::Button* OkButton() const { return okButton.Get(); }
    Engine::UI::Button* CancelButton() const { return cancelButton.Get(); }
    SubmitCancelPanel* SubmitPanel() const { return submitPanel.Get(); }

    // The answer of a button: Cancel for the cancel button, the cancel glyph and the bar's cancel
    // button; Ok for every other button of the box.
    void HandleButtonClicked(Engine::UI::Button& btn);
    void OnCancel(Engine::UI::UIEvent& evt) override;
    void HandleInputDeviceChanged(InputDevice newDevice) override;

    // --- the platform's view of a box
    bool IsOpen() const override;

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    friend class UIControllerBase;
    void Answer(MessageBoxEvent event);
    bool IsCancelButton(const Engine::UI::Button& btn) const;

    Engine::Handle<Engine::UI::Text> contentLabel;
    Engine::Handle<Engine::UI::Button> okButton;
    Engine::Handle<Engine::UI::Button> cancelButton;
    Engine::Handle<Engine::UI::Button> SubmitGlyph;
    Engine::Handle<Engine::UI::Button> CancelGlyph;
    MessageType _messageType = MessageType::Info;
    MessageBoxId _messageBoxID;
    Engine::Handle<SubmitCancelPanel> submitPanel;
    bool wasSubmitPanelActiveAtStart = false;
    Engine::Handle<PanelHandlerBase> mOwner;
    // Set once the box has given its answer; a box answers once.
    bool mAnswered = false;
};

class WaitingBox : public ScreenHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        ScreenHandler::Reflect(f);
        f.Field("contentLabel", &WaitingBox::contentLabel);
        f.Field("hasAnimation", &WaitingBox::hasAnimation);
        f.Field("dotMax", &WaitingBox::dotMax);
        f.Field("frequency", &WaitingBox::frequency);
    }

    // Keeps the text without dots and shows it at once.
    void SetContent(std::string_view content);
    const MessageBoxId& MessageBoxID() const { return _messageBoxID; }
    PanelHandlerBase* Owner() const { return mOwner.Get(); }
    void SetOwner(PanelHandlerBase* owner) {
        mOwner = owner ? owner->GetHandle<PanelHandlerBase>() : nullptr;
    }
    int DotCount() const { return msgBosDotCounter; }

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    Engine::Handle<Engine::UI::Text> contentLabel;
    bool hasAnimation = true;
    int dotMax = 4;
    float frequency = 0.25f;  // seconds of game time a dot
    MessageBoxId _messageBoxID;
    std::string contentText;
    int msgBosDotCounter = 0;
    float msgBoxDotTime = 0;
    Engine::Handle<PanelHandlerBase> mOwner;
};

// Turns its first child clockwise on game time.
class BusyIndicator : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("rotateSpeed", &BusyIndicator::rotateSpeed);
    }

    float RotateSpeed() const { return rotateSpeed; }

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    float rotateSpeed = 200;  // degrees a second
    Engine::Handle<Engine::Node> rectTransform;
};

// A developer's tester of message boxes, left in scenes; a release build has no use for it, so it
// removes itself when it is created.
class MessageBoxDebugger : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnCreated() override;
};

}  // namespace Brakk::Game::UI
