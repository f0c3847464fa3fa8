`process
class DemoSounds extends Info;

`import(Sounds,uax,,,,,)
`warn(sound packages are loaded by name)
