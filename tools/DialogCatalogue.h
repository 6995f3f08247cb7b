// Every dialog of YIRL, opened the way its caller opens it, over a finished
// setup with sample files: what the keyboard and layout checks walk and what
// the dialog renderer draws. A new dialog joins both with one line in
// DialogCatalogue.cpp.
#pragma once

#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/SystemPlaces.h"
#include "settings/Profile.h"
#include "ui/AppContext.h"

// A scratch Quake II folder with the mod's files, and a profile with a
// player name and that folder, so no dialog runs the setup wizard. It makes
// the scratch folder the current directory, where the roster's working copy
// goes, and restores the previous one when it goes.
class SampleSetup {
 public:
  SampleSetup();
  ~SampleSetup();

  yirl::Profile& profile() { return *profile_; }
  const std::string& quakeFolder() const { return quakeFolder_; }
  // A home with Quake II from Steam and from GOG, and engines in the game
  // folder and on the PATH, so the finders have something to show.
  const yirl::SystemPlaces& places() const { return places_; }

 private:
  QString previousDirectory_;
  QTemporaryDir scratch_;
  std::string quakeFolder_;
  std::unique_ptr<yirl::Profile> profile_;
  yirl::SystemPlaces places_;
};

struct CatalogueEntry {
  std::string name;
  std::function<std::unique_ptr<QDialog>(AppContext&)> open;
};

const std::vector<CatalogueEntry>& dialogCatalogue();
// The entry's names, in catalogue order.
std::vector<std::string> dialogNames();
// Opens the named dialog; nothing when the name is not in the catalogue.
std::unique_ptr<QDialog> openCatalogueDialog(const std::string& name, AppContext& context);
