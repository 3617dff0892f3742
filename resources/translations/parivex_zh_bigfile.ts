<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoreEditCtl</name>
    <message>
        <source>Quick Text Mode is not available yet</source>
        <translation>快速文本模式暂不可用</translation>
    </message>
</context>
</TS>
