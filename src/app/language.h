// The user's interface language: 0 ENU, 1 KOR, 2 JPN, 3 DEU, 4 FRA, 5 ESP.
#pragma once

int GetLanguageIndex();
