#pragma once

#include "mail/password_store.h"

#include <memory>

namespace rekol {

// The system keyring (QtKeychain: the Secret Service, KWallet), or nothing
// when the mail plugin was built without QtKeychain. Programs reach it
// through SystemPasswordStore (mail_system.h).
std::unique_ptr<PasswordStore> NewKeychainPasswordStore();

} // namespace rekol
