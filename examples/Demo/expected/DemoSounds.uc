//`process
class DemoSounds extends Info;

//`import(Sounds,uax,,,,,)
#exec  obj load FILE="Sounds/Ambient.uax" PACKAGE=Ambient
//`warn(sound packages are loaded by name)
