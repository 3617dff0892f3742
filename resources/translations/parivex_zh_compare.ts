<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CmpareMode</name>
    <message>
        <source>File Compare Finished !</source>
        <translation>文件对比完成！</translation>
    </message>
    <message>
        <source>BigFile Compare, left linenum %1 , right lineNum %2, Please Waiting !</source>
        <translation>大文件对比，左边行数 %1，右边行数 %2，请等待！</translation>
    </message>
</context>
<context>
    <name>LcsLine</name>
    <message>
        <source>Compare loop %1 times, %2 times left ...</source>
        <translation>对比循环 %1 次，剩余 %2 次 ...</translation>
    </message>
    <message>
        <source>left Big Step %1, dealed %2 Step, compute %3 step, total %4 steps ...</source>
        <translation>剩余大步 %1，已处理 %2 步，计算第 %3 步，共 %4 步 ...</translation>
    </message>
</context>
</TS>
