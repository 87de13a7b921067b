#pragma once
// String ids of the connection component's texts. The names of the error
// codes use the code itself as their id (ConnDlgErrors.cpp); the dialogs'
// titles use the dialog's number, and a few labels the number of the control
// they label.
namespace connection {

inline constexpr unsigned kPppoeFailedText = 16386;     // Error in the PPPoE connection
inline constexpr unsigned kDeleteText = 20002;          // Delete
inline constexpr unsigned kBookText = 20003;            // Book:
inline constexpr unsigned kBrowseText = 20004;          // Browse...
inline constexpr unsigned kPppoeGroupText = 20005;      // PPPoE connection
inline constexpr unsigned kPropertiesText = 20006;      // Properties
inline constexpr unsigned kAddressText = 20007;         // Address
inline constexpr unsigned kIsdnListText = 20008;        // Remote access ISDN connection:
inline constexpr unsigned kAnalogListText = 20009;      // Remote access analogue connection:
inline constexpr unsigned kNewBookText = 20012;         // Create new
inline constexpr unsigned kRemoteAccessText = 20013;    // Remote access
inline constexpr unsigned kConnectTitleText = 20026;    // Connection to a remote system
inline constexpr unsigned kSettingsTitleText = 20027;   // General connection settings
inline constexpr unsigned kCreateTitleText = 20028;     // Create new connection
inline constexpr unsigned kNameText = 20300;            // Connection name
inline constexpr unsigned kPreferredModeText = 20301;   // Preferred link mode
inline constexpr unsigned kBasePortText = 20303;        // Base port
inline constexpr unsigned kAnalogueText = 20307;        // analogue
inline constexpr unsigned kConnectText = 66940;         // Connect
inline constexpr unsigned kSaveFailedText = 66941;
inline constexpr unsigned kDeleteQuestionText = 66942;
inline constexpr unsigned kNoEntryText = 66943;
inline constexpr unsigned kNoModeText = 66944;
inline constexpr unsigned kNoPppoeModemText = 66945;
inline constexpr unsigned kNoIsdnModemText = 66946;
inline constexpr unsigned kNoAnalogModemText = 66947;
inline constexpr unsigned kNoRouterText = 66948;
inline constexpr unsigned kPartialRouterText = 66949;
inline constexpr unsigned kBadRouterPortText = 66950;
inline constexpr unsigned kTimeoutText = 66951;         // Time-out expired
inline constexpr unsigned kUnexpectedErrorText = 66952;
// Messages of a code: %s the code in hex, its name, the error number (and the
// dial-up service's text).
inline constexpr unsigned kProgrammingSocketText = 66953;
inline constexpr unsigned kConfigurationSocketText = 66954;
inline constexpr unsigned kDialUpText = 66955;
inline constexpr unsigned kPppoeText = 66956;
inline constexpr unsigned kNoGroupText = 66957;
// Words for the errors a connect most often meets.
inline constexpr unsigned kRefusedText = 66958;
inline constexpr unsigned kHostUnreachableText = 66959;
inline constexpr unsigned kNetworkUnreachableText = 66960;
inline constexpr unsigned kModifyTitleText = 66962;     // Modify connection
inline constexpr unsigned kNoNameText = 66963;
inline constexpr unsigned kNameSeparatorText = 66964;
inline constexpr unsigned kNameInUseText = 66965;
inline constexpr unsigned kNoPreferredModeText = 66966;
// %s: LAN or WAN.
inline constexpr unsigned kBadPortText = 66967;
inline constexpr unsigned kPartialAddressText = 66968;
inline constexpr unsigned kBadAddressText = 66969;
inline constexpr unsigned kNoAddressText = 66970;
inline constexpr unsigned kNoPortText = 66971;
inline constexpr unsigned kCreatedText = 66972;
inline constexpr unsigned kBookFilterText = 66973;      // Text files - comma separated values (*.csv)
inline constexpr unsigned kBrowseTitleText = 66974;
inline constexpr unsigned kNewFileTitleText = 66975;
inline constexpr unsigned kNotCreatedText = 66976;      // File %s not created: error %d
inline constexpr unsigned kNoEditorText = 66977;

}  // namespace connection
