#pragma once

#include <array>
#include <string>

// The texts the panels show, each in an English (e_) and a Chinese (c_) form, named by panel group
// and item. Read-only: filled once before first use.
class LanguageData {
public:
    LanguageData() = delete;

    // The privacy panel.
    static const std::string e_SecretPanel_txtRejust;
    static const std::string c_SecretPanel_txtRejust;
    static const std::string e_SecretPanel_txtAgree;
    static const std::string c_SecretPanel_txtAgree;
    static const std::string e_SecretPanel_txtTitle;
    static const std::string c_SecretPanel_txtTitle;
    static const std::string e_SecretPanel_txtContent;
    static const std::string c_SecretPanel_txtContent;
    static const std::string e_SecretPanel_txtLink;
    static const std::string c_SecretPanel_txtLink;
    // The names of the privacy page's web-address settings (assets/StreamingAssets/webAddresses.json).
    static const std::string e_SecretPanel_txtLinkRead;
    static const std::string c_SecretPanel_txtLinkRead;

    // The enemy hint's popup.
    static const std::string e_HintInfoPanel_Confirm;
    static const std::string c_HintInfoPanel_Confirm;
    // The help panel.
    static const std::string e_Help_congirm;
    static const std::string c_Help_congirm;
    static const std::string e_Help_CongirmContent;
    static const std::string c_Help_CongirmContent;
    static const std::string e_Help_Title;
    static const std::string c_Help_Title;

    // The opening trailer's captions, in the order they are shown.
    static const std::array<std::string, 11> e_VideoCaptions;
    static const std::array<std::string, 11> c_VideoCaptions;
};
