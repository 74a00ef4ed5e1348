#include "platform/application.h"
#include "shell/form_registry.h"
#include "shell/shared_state.h"
#include "shell/forms/main_form.h"
#include "shell/forms/register_forms.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
static double now(){return std::chrono::duration<double,std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();}
int main(int argc,char**argv){
  setenv("QT_QPA_PLATFORM","offscreen",0);setenv("QT_FONT_DPI","96",0);
  double t=now();
  TApplication::Start(argc,argv); Application->Initialize();
  printf("start %.2f\n",now()-t); t=now();
  TFLoomwrightFirmWare::Config={QStringLiteral("/tmp/lwprobe"),Converter_Type};
  Register_Shell_Forms();
  for (const char *N : Startup_Form_Order()) { const TFormHooks*H=Find_Form(QString::fromLatin1(N)); if(H&&H->Create){ H->Create(); printf("%s %.2f\n",N,now()-t); t=now();} }
  Application->MainForm()->Show(); printf("show %.2f\n",now()-t); t=now();
  Application->ProcessMessages(); printf("pm %.2f\n",now()-t);
  fflush(stdout); return 0;
}
