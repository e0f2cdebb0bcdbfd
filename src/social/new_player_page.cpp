/*
 * Shows the name page with a suggested name in its field and hands back what the player typed;
 * Close only hides the page and does not touch the field.
 */
#include "social/new_player_page.h"

namespace tolv::social {

TOLV_COMPONENT(NewPlayerPage);

void NewPlayerPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CreateUserPage, CreateUserNameInputField);
}

void NewPlayerPage::Open(const std::string& suggested) {
  if (CreateUserPage) CreateUserPage->Show();
  if (CreateUserNameInputField) CreateUserNameInputField->SetTextSilently(suggested);
}

void NewPlayerPage::Close() {
  if (CreateUserPage) CreateUserPage->Hide();
}

std::string NewPlayerPage::Typed() const { return CreateUserNameInputField ? CreateUserNameInputField->Text() : ""; }

}  // namespace tolv::social
