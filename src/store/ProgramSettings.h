#pragma once
// The program's settings key and the names of its values.

inline constexpr const char* kProgramKeyPath = "Software\\Gavrel Applications\\NexaloSw";
inline constexpr const char* kEnglishVersionValue = "English Version";
inline constexpr const char* kPabxPrintValue = "Pabx print";
inline constexpr const char* kDirectoryValue = "Directory";
inline constexpr const char* kProvisioningUrlsValue = "URL Provisioning Ip Phones";
inline constexpr const char* kLastIpPhoneValue = "Last IP phone";
inline constexpr const char* kProfilePasswordsValue = "Profile Passwords";

// The provisioning server the list starts with when none is known yet
// (a host followed by '/', the form every provisioning address takes).
inline constexpr const char* kDefaultProvisioningUrl = "provisioning.gavrel.example/";

