// What screen readers get from our own controls: screens as frames or dialogs, value labels
// read with their headings, pictures as images, and a link line that can be pressed.
#pragma once

namespace platform {

// Makes Qt's accessibility layer describe Form, Label, LinkLabel, Picture and Panel by our interfaces,
// and keeps the screens that are not shown silent to screen readers; once per process.
void install_accessible_interfaces();

} // namespace platform
