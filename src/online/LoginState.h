// How the game is logged in to the cloud service.
#pragma once

namespace brixelo {

enum class LoginState { Offline = 0, Anonymous = 1, Account = 2 };

} // namespace brixelo
