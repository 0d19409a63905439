// The binding of every handler to its event. Every event not bound here keeps the toolkit's
// default behaviour; in particular no label of either window reacts to anything.
#pragma once

namespace rudizer {

class About;
class AboutWindow;
class Form1;

void BindForm1(Form1& form1, AboutWindow& about);
void BindAbout(About& about);

}  // namespace rudizer
